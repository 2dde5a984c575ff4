/*
 * Tests the club-list helpers. A raw list becomes the club list with blank and whitespace-only
 * entries dropped and repeats merged, while names differing only in case stay apart. On the
 * window, the raw list in box 0 is merged into the list in box 1, and status field 3 reports
 * progress. An empty raw list leaves both the list and the status untouched.
 */
#include "database/Vereinsliste.h"
#include "frame/FormZarvento.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Collects every item text in box order, so the comparisons also check the order the helpers left.
QStringList einträge(const QComboBox* c) {
    QStringList e;
    for (int i = 0; i < c->count(); ++i)
        e << c->itemText(i);
    return e;
}

} // namespace

TEST(Vereinsliste, CompressionTable) {
    const struct {
        QStringList roh;
        QStringList liste;
    } fälle[] = {
        {{"", " ", "SV Nord", "SV Nord", "TSV Süd"}, {"SV Nord", "TSV Süd"}},
        {{"SV Nord", "SV NORD"}, {"SV Nord", "SV NORD"}},
        {{"", "", ""}, {}},
        {{}, {}},
        {{"A"}, {"A"}},
        {{"A", "B", "B", "B", "C"}, {"A", "B", "C"}},
    };
    for (const auto& fall : fälle)
        EXPECT_EQ(VereinsdatenAusRohliste(fall.roh), fall.liste) << fall.roh.join('|').toStdString();
}

// The expected order puts the empty name first and "Äbtissin" right after "Abtei". Names equal but
// for case stay side by side, uppercase before lowercase.
TEST(Vereinsliste, SortKeepsEqualNamesTogether) {
    QStringList vereine{"TSV Süd", "sv nord", "SV Nord", "", "Äbtissin SV", "SV Nord", "SV NORD", "Abtei"};
    VereineSortieren(vereine);
    EXPECT_EQ(vereine, (QStringList{"", "Abtei", "Äbtissin SV", "SV NORD", "SV Nord", "SV Nord", "sv nord", "TSV Süd"}));
}

TEST(Vereinsliste, CompressingTheWindowsLists) {
    FormZarvento f;
    f.ComboVereinsdaten[0]->addItems({"", "  ", "SV Nord", "SV Nord", "TSV Süd"});
    f.ComboVereinsdaten[1]->addItem(QStringLiteral("Post SV"));  // added by an edited row
    VereinsdatenKomprimieren(f);
    EXPECT_EQ(einträge(f.ComboVereinsdaten[1]), (QStringList{"Post SV", "SV Nord", "TSV Süd"}));
    // Only box 1 is rewritten by the compression; box 0 still holds all five raw entries.
    EXPECT_EQ(f.ComboVereinsdaten[0]->count(), 5);  // the raw list stays
    EXPECT_EQ(f.Statusfeld(3), QStringLiteral("100% Vereinsdaten komprimieren  "));

    VereinslistenLeeren(f);
    EXPECT_EQ(f.ComboVereinsdaten[0]->count(), 0);
    EXPECT_EQ(f.ComboVereinsdaten[1]->count(), 0);
}

// With no raw entries, neither the status field nor the entry already in box 1 changes.
TEST(Vereinsliste, EmptyRawListWritesNothing) {
    FormZarvento f;
    f.setStatusfeld(3, QStringLiteral("vorher"));
    f.ComboVereinsdaten[1]->addItem(QStringLiteral("Post SV"));
    VereinsdatenKomprimieren(f);
    EXPECT_EQ(f.Statusfeld(3), QStringLiteral("vorher"));
    EXPECT_EQ(einträge(f.ComboVereinsdaten[1]), QStringList{"Post SV"});
}
