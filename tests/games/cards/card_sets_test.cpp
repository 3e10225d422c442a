/*
 * Checks how card sets are read from the catalogue, chosen through the profile and replaced when
 * their pictures cannot be used. Most tests parse the installed catalogue, some after changing its
 * bytes first, and one uses a tiny catalogue written by hand. The last test looks up set names by
 * folder.
 */
#include "games/cards/card_sets.h"

#include <QFile>

#include <gmock/gmock.h>

#include "games/cards/card_set_names.h"
#include "support/fakes/asset_root.h"
#include "support/printers.h"

namespace velmora::test {
namespace {

// Returns the raw bytes so that a test can spoil them before parsing.
QByteArray installedCatalogue() {
    QFile file(assetRoot() + '/' + CardCatalogue::kFile.toString());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(CardSets, AStoredChoiceComesBackWithItsNames) {
    const Assets assets(assetRoot());
    const auto catalogue = CardCatalogue::load(assets).value();
    ProfileStore profile;
    EXPECT_EQ(chosenCardSet(assets, profile)->faces.name, "Velmora");

    // The three indices count from 0 and pick face set 1, back set 1 and back 1 within that set.
    catalogue.store({1, 1, 1}, profile);
    const CardBack& back = catalogue.backSets()[1].backs[1];
    EXPECT_EQ(profile.GetProfileString("face"), catalogue.faceSets()[1].name);
    EXPECT_EQ(profile.GetProfileString("cardsBackName"), back.name);
    EXPECT_EQ(chosenCardSet(assets, profile)->faces.name, catalogue.faceSets()[1].name);
    EXPECT_EQ(chosenCardSet(assets, profile)->back, back.picture);
    // Each index is judged by itself: 99 and -1 fall back to 0, while the valid 1 in the middle is
    // kept.
    EXPECT_EQ(catalogue.known({99, 1, -1}), (CardSetChoice{0, 1, 0}));
}

TEST(CardSets, ASetWithAMissingOrForeignPictureGivesWayToTheFirst) {
    const Assets assets(assetRoot());
    const auto sound = CardCatalogue::parse(installedCatalogue()).value();
    // Swaps the address of one set's ace of spades for the given one, then asks for face set 1.
    // Only that picture is spoilt, so set 0 stays usable as the fallback.
    const auto spoilt = [&](int set, const QByteArray& url) {
        const QByteArray ace = sound.faceSets()[set].picture({Suit::Spades, Rank::Ace}).toUtf8();
        return CardCatalogue::parse(installedCatalogue().replace(ace, url))->cardSet({.cardsFNumb = 1}, assets);
    };
    EXPECT_EQ(spoilt(1, "files/cards/none/RES/414.png")->faces.name, "Velmora");
    EXPECT_EQ(spoilt(1, "../../etc/x/414.png")->faces.name, "Velmora");

    // This changes every matching address, the first set's too, so there is nothing left to fall
    // back on and no card set comes back.
    const auto broken = CardCatalogue::parse(installedCatalogue().replace("/414.", "/415."));
    EXPECT_FALSE(broken->cardSet({}, assets));
}

TEST(CardSets, OnlyAWholePlainCatalogueIsRead) {
    const QByteArray least = "<a><f><s name='F'/></f><b><s name='B'><p name='P' url='u'/></s></b></a>";
    EXPECT_TRUE(CardCatalogue::parse(least));
    // In turn: no bytes, a text cut off inside a closing tag, sets without names or backs, and a
    // sound catalogue behind a document type that declares an entity.
    for (const QByteArray& xml : {QByteArray(), least.chopped(6), QByteArray("<a><f><s/></f><b><s/></b></a>"),
                                  "<!DOCTYPE a [<!ENTITY e 'x'>]>" + least}) {
        EXPECT_FALSE(CardCatalogue::parse(xml)) << xml.toStdString();
    }
}

TEST(CardSets, FoldersAndBacksAreCountedFromOne) {
    EXPECT_EQ(GetFaceCardsName("CARDS_1"), "Velmora");
    EXPECT_EQ(GetFaceCardsName("CARDS_6"), "Piatnik Vienna Melan");
    EXPECT_EQ(GetBackCardsName("BACK_1", 2), "Piatnik Luxury1");
    // Numbers just past either end, such as back 0 or back 3 of a folder with two, give an empty
    // name and not a neighbour's.
    for (const QString& unknown : {GetFaceCardsName("CARDS_7"), GetBackCardsName("BACK_1", 0),
                                   GetBackCardsName("BACK_1", 3), GetBackCardsName("BACK_2", 1)}) {
        EXPECT_EQ(unknown, "");
    }
}

}  // namespace
}  // namespace velmora::test
