// Writing maps as GenBank records: the record's text, the maps that GenBank cannot hold, and maps
// that come back from their own export as they were (label places aside: an import gives new
// labels their default places).

#include "Genbank/Export.h"
#include "Genbank/Import.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using Document::TDocumentData;
using Genbank::ExportGenbank;

// The fixed date makes the LOCUS line the same on every run, so whole records can be compared as
// text. The false leaves an unknown sequence out instead of filling it with n.
const Genbank::TExportOptions Options{QDate(2026, 3, 7), false};

QString Exported(const TDocumentData& document, const std::optional<QByteArray>& sequence = std::nullopt,
                 const Genbank::TExportOptions& options = Options)
{
    // The checks here are EXPECT and not ASSERT, because ASSERT can only be used in a function
    // that returns void.
    const Genbank::TExportResult result = ExportGenbank(document, sequence, options);
    EXPECT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
    return QString::fromUtf8(result.Text);
}

TDocumentData Reimported(const TDocumentData& document, const std::optional<QByteArray>& sequence = std::nullopt)
{
    const Genbank::TImportResult result = Genbank::ImportGenbank(Exported(document, sequence).toUtf8());
    EXPECT_TRUE(result.Import) << result.Error.Message().toStdString();
    // A refused import has no Document to read. The empty one returned instead lets the caller's
    // comparison run.
    return result.Import ? result.Import->Document : TDocumentData{};
}

// The document as an import gives it back: every label at place 0.
TDocumentData WithoutLabelPlaces(TDocumentData document)
{
    // The document came in by value, so clearing the places leaves the caller's map as it was.
    for (Document::TSite& site : document.Sites)
        site.LabelPos = {};
    for (Document::TGene& gene : document.Genes)
        gene.CircLabel = gene.LinLabel = {};
    if (document.Mcs)
        document.Mcs->BoxPos = {};
    return document;
}

TDocumentData Puc()
{
    TDocumentData document;
    // The quotes in the name test two spellings: the LOCUS name replaces them, the DEFINITION line
    // keeps them.
    document.Plasmid = {"pUC19 \"mod\"", "2686", false};
    document.Notes = {"Lab 4", "12.03.1998", {"Cloning vector", "", "  Ampicillin resistance"}};
    // One site of each kind: only the one whose flag is true is written with show-location.
    document.Sites = {{"EcoRI", 396, false, {420, 60}}, {"HindIII", 447, true, {470, 90}}};
    document.Mcs = Document::TMcs{"MCS", {"EcoRI", "Bam HI"}, 396, 452, true, {30, 200}};
    // One gene for each direction: bla runs from 2486 down to 1626 and is written as
    // complement(1626..2486), lacZ runs upwards and is written as 146..469.
    document.Genes = {{"bla", 2486, 1626, 1, 2, {300, 350}, {120, 330}}, {"lacZ", 146, 469, 4, 3, {80, 40}, {30, 280}}};
    return document;
}

TEST(GenbankExport, TheRecordAsWritten)
{
    // Features come out as genes, then sites, then the MCS, whatever their positions. In the LOCUS
    // name the blank and both quotes of the plasmid's name each become an underscore. An empty
    // note line still gets its 12 blanks, and the two leading blanks of the last note follow the
    // indent, so the notes can be read back exactly. With no sequence, ORIGIN stands alone.
    const QString expected =
        "LOCUS       pUC19__mod_             2686 bp    DNA     circular SYN 07-MAR-2026\n"
        "DEFINITION  pUC19 \"mod\".\n"
        "COMMENT     Author: Lab 4\n"
        "            Date: 12.03.1998\n"
        "            Cloning vector\n"
        "            \n"
        "              Ampicillin resistance\n"
        "FEATURES             Location/Qualifiers\n"
        "     gene            complement(1626..2486)\n"
        "                     /label=\"bla\"\n"
        "                     /orbimap_style=\"style=1 thickness=2\"\n"
        "     gene            146..469\n"
        "                     /label=\"lacZ\"\n"
        "                     /orbimap_style=\"style=4 thickness=3\"\n"
        "     misc_feature    396\n"
        "                     /label=\"EcoRI\"\n"
        "                     /note=\"restriction site\"\n"
        "     misc_feature    447\n"
        "                     /label=\"HindIII\"\n"
        "                     /note=\"restriction site\"\n"
        "                     /orbimap_style=\"show-location\"\n"
        "     misc_feature    396..452\n"
        "                     /label=\"MCS\"\n"
        "                     /note=\"MCS site: EcoRI\"\n"
        "                     /note=\"MCS site: Bam HI\"\n"
        "                     /orbimap_style=\"show-start-end\"\n"
        "ORIGIN\n"
        "//\n";
    EXPECT_EQ(Exported(Puc()), expected);
}

TEST(GenbankExport, TheSequenceKeptOrFilledWithN)
{
    TDocumentData document;
    document.Plasmid = {"short", "70", true};
    // Ten bases seven times are the 70 that LengthText states; another count would be refused. 70
    // is also more than the 60 bases of one line, so a second line has to start, numbered 61.
    const QByteArray bases = QByteArray("acgtacgtac").repeated(7);
    EXPECT_EQ(Exported(document, bases),
              "LOCUS       short                     70 bp    DNA     linear   SYN 07-MAR-2026\n"
              "DEFINITION  short.\n"
              "FEATURES             Location/Qualifiers\n"
              "ORIGIN\n"
              "        1 acgtacgtac acgtacgtac acgtacgtac acgtacgtac acgtacgtac acgtacgtac\n"
              "       61 acgtacgtac\n"
              "//\n");

    // The Author and Date lines are there although both are empty, while the same map without
    // filling has no COMMENT at all.
    const QString filled = Exported(document, std::nullopt, {QDate(2026, 3, 7), true});
    EXPECT_TRUE(filled.contains("COMMENT     Author: \n            Date: \n            The sequence is not known: it "
                                "is written as n to keep the record's length.\n"));
    EXPECT_TRUE(filled.contains("       61 nnnnnnnnnn\n//\n"));
    // A filled sequence reads back as none, and its COMMENT line is no note.
    const Genbank::TImportResult back = Genbank::ImportGenbank(filled.toUtf8());
    // ASSERT, because the lines below dereference Import.
    ASSERT_TRUE(back.Import);
    EXPECT_FALSE(back.Import->Sequence);
    // WithoutLabelPlaces isn't needed here: this map has no labels.
    EXPECT_EQ(back.Import->Document, document);
    // With a sequence there is nothing to fill.
    EXPECT_FALSE(Exported(document, bases, {QDate(2026, 3, 7), true}).contains("COMMENT"));
}

TEST(GenbankExport, MapsComeBackFromTheirExport)
{
    std::vector<TDocumentData> documents{Puc()};

    TDocumentData edges;
    edges.Plasmid = {"edges ä€", "1000", false};
    // Both ends of the range, 0 and 1000, are valid places. The two equal EcoRI sites must come
    // back as two.
    edges.Sites = {{"zero", 0, true, {}}, {"end", 1000, false, {}}, {"EcoRI", 5, false, {}}, {"EcoRI", 5, false, {}}};
    // The MCS runs from 950 through 0 to 30. Its names hold a comma, quotes and nothing at all, so
    // each has to survive as a separate entry of the list.
    edges.Mcs = Document::TMcs{"MCS", {"a, b", "\"q\"", "", "x"}, 950, 30, false, {}};
    // Genes that touch 0 or the full length, in both directions: "back to 0" runs from 50 down to
    // 0. The last two are equal and must not be merged.
    edges.Genes = {{"from 0", 0, 100, 0, 0, {}, {}}, {"back to 0", 50, 0, 8, 3, {}, {}}, {"to the end", 900, 1000, 3, 1, {}, {}},
                   {"0 to 1", 0, 1, 2, 2, {}, {}}, {"twice", 10, 20, 5, 1, {}, {}}, {"twice", 10, 20, 5, 1, {}, {}}};
    // The note line looks like the Author line that the export writes itself, and must still come
    // back as a note with the author empty. The empty last line must not be lost either.
    edges.Notes = {"", "", {"Author: not the author", ""}};
    documents.push_back(edges);

    TDocumentData linear = edges;
    linear.Plasmid.Linear = true;
    // An MCS without names that ends at 0, behind its start, on a map that is no circle.
    linear.Mcs = Document::TMcs{"MCS", {}, 950, 0, true, {}};
    documents.push_back(linear);

    TDocumentData through0 = edges;
    // On a circle of 1000 bp, 1000 and 0 are the same point, yet the import must give back both
    // numbers as they were.
    through0.Mcs = Document::TMcs{"MCS", {}, 1000, 0, true, {}};
    documents.push_back(through0);

    TDocumentData manyNames = Puc();
    // With the two names from Puc the MCS has 42, each written as a note of its own.
    for (int i = 0; i < 40; ++i)
        manyNames.Mcs->Names << QStringLiteral("Enzyme name %1 with blanks in it").arg(i);
    manyNames.Genes[0].Name = QStringLiteral("a gene name of thirty letters!");
    documents.push_back(manyNames);

    for (const TDocumentData& document : documents)
        EXPECT_EQ(Reimported(document), WithoutLabelPlaces(document)) << document.Plasmid.Name.toStdString();
}

TEST(GenbankExport, LinesStayWithinTheirColumnsAndLongValuesReadBack)
{
    TDocumentData document = Puc();
    // 120 characters with single blanks to break at, then a double blank that must not shrink to
    // one, then 70 letters without a blank.
    const QString longName = QStringLiteral("a b").repeated(40) + QStringLiteral("  two blanks ") +
                             QStringLiteral("x").repeated(70);
    document.Mcs->Names[1] = longName;
    const QString text = Exported(document);
    int wrapped = 0;
    for (const QString& line : text.split(u'\n')) {
        // Qualifiers and their continuation lines are indented by 21 blanks, feature lines by 5
        // and COMMENT text by 12.
        const bool qualifier = line.startsWith(QString(21, u' '));
        // A qualifier starts with a slash, so an indented line without one continues the value
        // before it. The bool adds 1 for each such line.
        wrapped += qualifier && !line.trimmed().startsWith(u'/');
        // A value that has no single blank left to break at may run on.
        if (qualifier && !line.contains(QStringLiteral("xxxx"))) {
            // The run of 70 x behind 21 blanks makes 91 characters, which is why its line is left
            // out of this check.
            EXPECT_LE(line.size(), 79) << line.toStdString();
        }
    }
    // Without this, a text that was never wrapped could pass the rest of the test.
    EXPECT_GE(wrapped, 2);
    const Genbank::TImportResult back = Genbank::ImportGenbank(text.toUtf8());
    ASSERT_TRUE(back.Import);
    EXPECT_EQ(back.Import->Document.Mcs->Names, document.Mcs->Names);
}

TEST(GenbankExport, MapsThatGenbankCannotHoldAreRefused)
{
    TDocumentData noLength = Puc();
    noLength.Plasmid.LengthText = QStringLiteral("abc");
    TDocumentData geneOutside = Puc();
    // One past the 2686 bp. The length itself is still a valid place, as the round trip of a site
    // at 1000 of 1000 shows.
    geneOutside.Genes[1].End = 2687;
    TDocumentData siteOutside = Puc();
    siteOutside.Sites[1].Location = -1;
    TDocumentData mcsOutside = Puc();
    mcsOutside.Mcs->Start = 3000;
    struct TRefusal {
        TDocumentData Document;
        std::optional<QByteArray> Sequence;
        QString Error;
    };
    const TRefusal refusals[] = {
        {noLength, std::nullopt, "the map has no valid length"},
        {geneOutside, std::nullopt, "the gene \"lacZ\" lies at 2687, outside the plasmid's 2686 bp"},
        {siteOutside, std::nullopt, "the site \"HindIII\" lies at -1, outside the plasmid's 2686 bp"},
        {mcsOutside, std::nullopt, "the MCS \"MCS\" lies at 3000, outside the plasmid's 2686 bp"},
        {Puc(), QByteArray(100, 'a'), "the sequence has 100 bases, the plasmid 2686 bp"},
    };
    for (const TRefusal& refusal : refusals) {
        // Called directly, because Exported takes an error for a failed test.
        const Genbank::TExportResult result = ExportGenbank(refusal.Document, refusal.Sequence, Options);
        EXPECT_EQ(result.Error, refusal.Error);
        EXPECT_TRUE(result.Text.isEmpty());
    }
}

TEST(GenbankExport, LocusNames)
{
    EXPECT_EQ(Genbank::LocusName(QStringLiteral("pUC19")), QStringLiteral("pUC19"));
    // Each character that is no ASCII letter or digit gives one underscore, and so does the ä,
    // though it is two bytes in UTF-8.
    EXPECT_EQ(Genbank::LocusName(QStringLiteral("p BR-322.1 ä")), QStringLiteral("p_BR_322_1__"));
    // The 22 characters are cut to 16.
    EXPECT_EQ(Genbank::LocusName(QStringLiteral("a_name_of_twenty_chars")), QStringLiteral("a_name_of_twenty"));
    EXPECT_EQ(Genbank::LocusName(QString()), QStringLiteral("unnamed"));
}

} // namespace
