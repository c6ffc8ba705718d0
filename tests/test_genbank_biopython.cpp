// GenBank files between this program and Biopython (Debian's python3-biopython): Biopython reads
// every export with each feature at its place, and the import reads what Biopython writes, with
// and without sequence, and refuses such files once they are damaged.

#include "Genbank/Export.h"
#include "Genbank/GenbankFile.h"
#include "ProgramFixture.h"
#include "Processes.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using Document::TDocumentData;

// Each file named on the command line as Biopython reads it: length, topology and the features
// with their label and their parts (first base counted from 1, last base, strand).
const char ReadWithBiopython[] = R"(
import json, sys
from Bio import SeqIO
records = []
for name in sys.argv[1:]:
    record = SeqIO.read(name, "genbank")
    features = []
    for feature in record.features:
        parts = [[int(part.start) + 1, int(part.end), part.strand] for part in feature.location.parts]
        features.append({"type": feature.type, "label": feature.qualifiers.get("label", [""])[0],
                         "note": feature.qualifiers.get("note", []), "parts": parts})
    records.append({"length": len(record), "topology": record.annotations.get("topology", ""),
                    "name": record.name, "features": features})
print(json.dumps(records))
)";

// The fixed date keeps the output the same from day to day. An error text from the export fails
// the test but does not stop it, so the path is returned either way.
QString Write(const QString& name, const TDocumentData& document, const std::optional<QByteArray>& sequence = std::nullopt,
              bool fill = false)
{
    const QString file = TestOutputDir() + u'/' + name;
    EXPECT_EQ(Genbank::ExportGenbankFile(file, document, sequence, {QDate(2026, 3, 7), fill}), QString());
    return file;
}

// Parts has the shape of the reader script's JSON, a list of first, last and strand triples, so it
// compares directly with what comes back.
struct TExpectedFeature {
    QString Type;
    QString Label;
    QJsonArray Parts;
};

// A feature in one piece still has an outer list around its single part; a joined one is written
// out by hand with two.
QJsonArray Part(int first, int last, int strand) { return QJsonArray{QJsonArray{first, last, strand}}; }

TEST(GenbankBiopython, BiopythonReadsEveryExportWithEveryFeatureAtItsPlace)
{
    TDocumentData circular;
    circular.Plasmid = {"pUC19 mod", "2686", false};
    circular.Notes = {"Lab 4", "12.03.1998", {"Cloning vector"}};
    // GenBank counts bases from 1, so the site at position 0 is expected at base 1, and so is the
    // start of lacZ below.
    circular.Sites = {{"EcoRI", 396, false, {}}, {"zero", 0, true, {}}};
    // Start 2600 lies after End 30, so on the circular plasmid the MCS runs through the origin and
    // is expected as two parts, 2600 to 2686 and 1 to 30.
    circular.Mcs = Document::TMcs{"MCS", {"EcoRI", "SacI"}, 2600, 30, false, {}};
    // A gene whose start is the larger number runs backwards: 2486 to 1626 is expected as bases
    // 1626 to 2486 on strand -1.
    circular.Genes = {{"bla", 2486, 1626, 1, 2, {}, {}}, {"lacZ", 0, 469, 4, 3, {}, {}}};
    // Sites and genes are carried over, so the two lists of expected features differ only in the
    // MCS.
    TDocumentData linear = circular;
    linear.Plasmid = {"linear map", "2686", true};
    linear.Mcs = Document::TMcs{"MCS", {}, 396, 452, true, {}};

    // Circular and linear files alternate, and both the topology check and the array of expected
    // lists rely on that order. The sequence has 2686 bases to match the plasmid's stated length.
    const QStringList files = {Write("circular.gb", circular), Write("linear.gbk", linear),
                               Write("sequence.gb", circular, QByteArray(2686, 'g')),
                               Write("filled.genbank", linear, std::nullopt, true)};
    const TProcessRun run = RunPython(QString::fromLatin1(ReadWithBiopython), files);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonArray records = QJsonDocument::fromJson(run.Out.toUtf8()).array();
    ASSERT_EQ(records.size(), 4);

    // Genes come first, then sites, then the MCS, although the document lists its sites before its
    // genes. Features are compared by index, so this order is part of what is tested.
    const std::vector<TExpectedFeature> circularFeatures = {
        {"gene", "bla", Part(1626, 2486, -1)},
        {"gene", "lacZ", Part(1, 469, 1)},
        {"misc_feature", "EcoRI", Part(396, 396, 1)},
        {"misc_feature", "zero", Part(1, 1, 1)},
        {"misc_feature", "MCS", QJsonArray{QJsonArray{2600, 2686, 1}, QJsonArray{1, 30, 1}}},
    };
    std::vector<TExpectedFeature> linearFeatures = circularFeatures;
    linearFeatures.back() = {"misc_feature", "MCS", Part(396, 452, 1)};
    const std::vector<TExpectedFeature>* expected[] = {&circularFeatures, &linearFeatures, &circularFeatures,
                                                      &linearFeatures};
    for (qsizetype r = 0; r < records.size(); ++r) {
        const QJsonObject record = records[r].toObject();
        SCOPED_TRACE(files[r].toStdString());
        EXPECT_EQ(record["length"].toInt(), 2686);
        EXPECT_EQ(record["topology"].toString(), r % 2 == 0 ? QStringLiteral("circular") : QStringLiteral("linear"));
        const QJsonArray features = record["features"].toArray();
        // The check is fatal because the loop below uses one index for both lists.
        ASSERT_EQ(static_cast<std::size_t>(features.size()), expected[r]->size());
        for (qsizetype f = 0; f < features.size(); ++f) {
            const QJsonObject feature = features[f].toObject();
            const TExpectedFeature& want = (*expected[r])[static_cast<std::size_t>(f)];
            EXPECT_EQ(feature["type"].toString(), want.Type);
            EXPECT_EQ(feature["label"].toString(), want.Label);
            EXPECT_EQ(feature["parts"].toArray(), want.Parts) << want.Label.toStdString();
        }
    }
    // The blank in the plasmid's name becomes an underscore, since a GenBank record name cannot
    // hold one. Below, index 4 is the MCS, the last of five features, with one note for each
    // enzyme in list order.
    EXPECT_EQ(records[0].toObject()["name"].toString(), QStringLiteral("pUC19_mod"));
    EXPECT_EQ(records[0].toObject()["features"].toArray()[4].toObject()["note"].toArray(),
              (QJsonArray{"MCS site: EcoRI", "MCS site: SacI"}));
}

// Biopython writes the same features into a record with a sequence and one without: a CDS on the
// minus strand, joins across the origin on both strands, a key longer than its column, a long
// note, a restriction site, the MCS and a source. The sequence has one EcoRI site, G^AATTC at
// bases 401..406.
const char WriteWithBiopython[] = R"(
import random, sys
from Bio import SeqIO
from Bio.Seq import Seq
from Bio.SeqRecord import SeqRecord
from Bio.SeqFeature import SeqFeature, FeatureLocation, CompoundLocation
random.seed(7)
bases = "".join(random.choice("ACGT") for _ in range(3000)).replace("GAATTC", "GAATTA")
bases = bases[:400] + "GAATTC" + bases[406:]
features = [
    SeqFeature(FeatureLocation(0, 3000, 1), type="source", qualifiers={"mol_type": ["other DNA"]}),
    SeqFeature(FeatureLocation(1000, 1900, -1), type="CDS",
               qualifiers={"gene": ["bla"], "note": ["confers resistance to ampicillin " * 5]}),
    SeqFeature(CompoundLocation([FeatureLocation(2799, 3000, 1), FeatureLocation(0, 100, 1)]), type="gene",
               qualifiers={"label": ["across"]}),
    SeqFeature(CompoundLocation([FeatureLocation(0, 50, -1), FeatureLocation(2949, 3000, -1)]), type="promoter",
               qualifiers={"label": ["back across"]}),
    SeqFeature(FeatureLocation(1999, 2100, 1), type="misc_recombination", qualifiers={"label": ["long key"]}),
    SeqFeature(FeatureLocation(400, 406, 1), type="restriction_site", qualifiers={"label": ["EcoRI"]}),
    SeqFeature(FeatureLocation(380, 460, 1), type="misc_feature", qualifiers={"label": ["MCS"]}),
    SeqFeature(FeatureLocation(599, 700, 1), type="rep_origin", qualifiers={"label": ["ori"]}),
]
for name, sequence in (("with.gb", Seq(bases)), ("without.gb", Seq(None, 3000))):
    record = SeqRecord(sequence, id="pBio", name="pBio", description="Biopython plasmid", features=features)
    record.annotations["molecule_type"] = "DNA"
    record.annotations["topology"] = "circular"
    SeqIO.write(record, sys.argv[1] + "/" + name, "genbank")
print(bases)
)";

class GenbankFromBiopython : public testing::Test {
protected:
    // The script runs anew for each test, and its fixed random seed gives the same sequence each
    // time. A failure here keeps the test body from running. The script prints capitals and a line
    // end, while the import is expected to give lower case, hence the trimming and lowering.
    void SetUp() override
    {
        const TProcessRun run = RunPython(QString::fromLatin1(WriteWithBiopython), {TestOutputDir()});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        Bases = run.Out.trimmed().toLatin1().toLower();
    }

    static QString File(const char* name) { return TestOutputDir() + u'/' + QLatin1String(name); }

    // The file is opened without the text flag, so line ends stay as written; the damaged copies
    // are cut at byte offsets.
    static QByteArray Text(const char* name)
    {
        QFile file(File(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Leaving the function destroys the QFile, which flushes and closes it before the importer
    // opens the path. An existing file of that name is overwritten.
    static QString Damaged(const char* name, const QByteArray& text)
    {
        QFile file(File(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return File(name);
    }

    QByteArray Bases;
};

TEST_F(GenbankFromBiopython, TheImportReadsItsFilesWithAndWithoutSequence)
{
    // The script's locations count from 0 and leave out the end, so 1000 to 1900 means bases 1001
    // to 1900, and on the minus strand the start is the larger number. A join becomes two genes of
    // the same name, in the order of its parts. The fourth value varies with the feature key, such
    // as 1 for CDS and 7 for rep_origin.
    const std::vector<Document::TGene> genes = {
        {"bla", 1900, 1001, 1, 1, {}, {}},         {"across", 2800, 3000, 0, 1, {}, {}},
        {"across", 1, 100, 0, 1, {}, {}},          {"back across", 50, 1, 3, 1, {}, {}},
        {"back across", 3000, 2950, 3, 1, {}, {}}, {"long key", 2000, 2100, 6, 1, {}, {}},
        {"ori", 600, 700, 7, 1, {}, {}},
    };
    for (const char* name : {"with.gb", "without.gb"}) {
        SCOPED_TRACE(name);
        const Genbank::TFileImport read = Genbank::ImportGenbankFile(File(name));
        // The check is fatal because the next line looks into the optional.
        ASSERT_TRUE(read.Import) << read.Error.toStdString();
        const TDocumentData& document = read.Import->Document;
        // The plasmid's name comes from the record's description, not from its short name pBio.
        EXPECT_EQ(document.Plasmid, (Document::TPlasmid{"Biopython plasmid", "3000", false}));
        EXPECT_EQ(document.Genes, genes);
        ASSERT_TRUE(document.Mcs);
        EXPECT_EQ(document.Mcs->Start, 381);
        EXPECT_EQ(document.Mcs->End, 460);
        ASSERT_FALSE(document.Sites.empty());
        // The feature covers bases 401 to 406, and the site keeps the first of them.
        EXPECT_EQ(document.Sites[0], (Document::TSite{"EcoRI", 401, false, {}}));
        // Only the source feature is passed over, and the report must name it; the others became
        // genes, a site or the MCS.
        ASSERT_EQ(read.Import->Report.Skipped.size(), 1u);
        EXPECT_EQ(read.Import->Report.Skipped[0].Key, QStringLiteral("source"));
    }
    const Genbank::TFileImport with = Genbank::ImportGenbankFile(File("with.gb"));
    ASSERT_TRUE(with.Import && with.Import->Sequence);
    EXPECT_EQ(*with.Import->Sequence, Bases);
    // The unique cutters came in after the record's own site, which is not added again, and the MCS
    // lists those inside it, EcoRI among them.
    EXPECT_GT(with.Import->Document.Sites.size(), 10u);
    EXPECT_EQ(std::count_if(with.Import->Document.Sites.begin(), with.Import->Document.Sites.end(),
                            [](const Document::TSite& site) { return site.Name == u"EcoRI"; }),
              1);
    EXPECT_TRUE(with.Import->Document.Mcs->Names.contains(QStringLiteral("EcoRI")));
    const Genbank::TFileImport without = Genbank::ImportGenbankFile(File("without.gb"));
    // The script wrote this record with a length but no bases, so there is nothing to search for
    // cutters. Only the record's own site remains, and the MCS lists no names.
    EXPECT_FALSE(without.Import->Sequence);
    EXPECT_EQ(without.Import->Document.Sites.size(), 1u);
    EXPECT_TRUE(without.Import->Document.Mcs->Names.isEmpty());
}

TEST_F(GenbankFromBiopython, DamagedCopiesAreRefusedWithTheirLine)
{
    const QByteArray with = Text("with.gb");
    const QByteArray without = Text("without.gb");
    // The first line end and all that follows it are kept, so the third case replaces the LOCUS
    // line alone.
    const qsizetype locus = with.indexOf('\n');
    struct TCase {
        QString File;
        QString Error;
    };
    // Biopython's record: LOCUS on line 1, the rep_origin feature on line 27, ORIGIN on line 29 and
    // 76 characters to a line of sequence, so that 200 characters after ORIGIN end inside line 32.
    const TCase cases[] = {
        {Damaged("cut.gb", with.left(with.indexOf("ORIGIN") + 200)),
         "line 32: the file ends before the record's end line \"//\": it is cut short"},
        {Damaged("past.gb", QByteArray(without).replace("600..700", "600..3001")),
         "line 27: the location \"600..3001\" names base 3001; the record has bases 1 to 3000"},
        {Damaged("nolength.gb", "LOCUS       pBio    DNA     circular UNK 01-JAN-1980" + with.mid(locus)),
         "line 1: the LOCUS line gives no length in bp"},
    };
    // The whole message is compared, line number included, and a refused file must give no import
    // at all.
    for (const TCase& c : cases) {
        const Genbank::TFileImport read = Genbank::ImportGenbankFile(c.File);
        EXPECT_FALSE(read.Import) << c.File.toStdString();
        EXPECT_EQ(read.Error, c.Error);
    }
}

} // namespace
