#include "MapFixtures.h"

#include "DocumentBuilder.h"
#include "Drawform/CreateForms.h"
#include "Drawform/Drawform.h"
#include "Paradia/Paradia.h"
#include "Document/DocumentRecord.h"
#include "Document/MapFile.h"
#include "Map/DefaultPlaces.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace MapFixtures {

namespace Doc = DocumentBuilder;

namespace {

void Define(const QString& name, int length, bool linear)
{
    ParaDialog->PlasmidName->SetText(name);
    ParaDialog->PlasmidLength->SetText(QString::number(length));
    ParaDialog->cbLinear->setChecked(linear);
    ParaDialog->Button2Click();
}

QString Written(const QString& name, void (*build)(bool))
{
    const QString file = QDir::temp().filePath(name);
    Clear();
    build(false);
    PlasmidForm->Document.Save(file);
    Clear();
    return file;
}

} // namespace

void StartProgram()
{
    static const bool started = [] {
        CreateForms();
        PlasmidForm->show();
        return true;
    }();
    (void)started;
}

void Clear() { PlasmidForm->ClearAll(); }

void BuildTypical(bool linear)
{
    Define(QStringLiteral("pUC19"), 2686, linear);
    const char* sites[] = {"AatII", "SspI", "XmnI", "ScaI", "PvuI", "PstI", "BglI", "AflIII", "NdeI", "KasI",
                           "EcoRI", "HindIII"};
    for (int i = 0; i < 12; ++i)
        Doc::AddSite(QString::fromLatin1(sites[i]), 100 + i * 215, i % 3 == 0);
    QStringList names;
    for (const char* name : {"EcoRI", "SacI", "KpnI", "SmaI", "BamHI", "XbaI", "SalI", "AccI", "HincII", "PstI",
                             "SbfI", "SphI", "HindIII"})
        names << QString::fromLatin1(name);
    Doc::AddMcs(396, 454, names, true);
    Doc::AddGene(QStringLiteral("lacZ"), 469, 146, 2, 2);
    Doc::AddGene(QStringLiteral("bla"), 2486, 1626, 4, 1);
    Doc::AddGene(QStringLiteral("ori"), 867, 1455, 6, 3);
}

void BuildHeavy(bool linear)
{
    const int length = 30000;
    Define(QStringLiteral("pHeavy"), length, linear);
    QRandomGenerator random(2686);
    for (int i = 0; i < 500; ++i)
        Doc::AddSite(QStringLiteral("Site%1").arg(i), random.bounded(length + 1), i % 4 == 0);
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("Mcs%1").arg(i);
    Doc::AddMcs(1000, 1800, names, true);
    for (int i = 0; i < 200; ++i) {
        const int start = random.bounded(length - 600);
        const int span = 50 + random.bounded(500);
        const bool reverse = i % 2 == 1;
        Doc::AddGene(QStringLiteral("g%1").arg(i), reverse ? start + span : start, reverse ? start : start + span,
                     i % 9, i % 4);
    }
}

QString HeavyMapFile()
{
    static const QString file = Written(QStringLiteral("orbimap-bench-heavy.pla"), BuildHeavy);
    return file;
}

QString LabelsMapFile(int labels)
{
    const QString file = QDir::temp().filePath(QStringLiteral("orbimap-bench-labels-%1.pla").arg(labels));
    if (QFileInfo::exists(file))
        return file;
    constexpr int length = 30000;
    Document::TDocumentData document;
    document.Plasmid = {QStringLiteral("pLabels%1").arg(labels), QString::number(length), false};
    QRandomGenerator random(static_cast<quint32>(labels));
    for (int i = 0; i < labels / 2; ++i)
        document.Sites.push_back({QStringLiteral("Site%1").arg(i), static_cast<std::int16_t>(random.bounded(length + 1)),
                                  i % 4 == 0, {}});
    for (int i = 0; i < labels - labels / 2; ++i) {
        const auto start = static_cast<std::int16_t>(random.bounded(length - 600));
        const auto end = static_cast<std::int16_t>(start + 50 + random.bounded(500));
        const Map::TGeneLabelPlaces places = Map::DefaultGeneLabelPlaces(length, start, end);
        document.Genes.push_back({QStringLiteral("g%1").arg(i), start, end, static_cast<std::int16_t>(i % 9),
                                  static_cast<std::int16_t>(i % 4), places.Circ, places.Lin});
    }
    Document::WriteDocument(file, Document::ToRecord(document));
    return file;
}

QString TypicalMapFile()
{
    static const QString file = Written(QStringLiteral("orbimap-bench-typical.pla"), BuildTypical);
    return file;
}

} // namespace MapFixtures
