#pragma once

#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "core/profile_store.h"
#include "games/rules/card.h"
#include "platform/assets.h"

namespace velmora {

struct FaceSet {
    QString name;
    std::map<int, QString> pictures;  ///< By Card::faceId().

    /// Empty if the set lacks the card.
    QString picture(Card card) const;

    /// Whether it has a file for each of the 52 cards.
    bool isComplete(const Assets& assets) const;
};

struct CardBack {
    QString name;
    QString picture;
};

struct BackSet {
    QString name;
    std::vector<CardBack> backs;
};

/// The card pictures that the user chose, by their positions in the catalogue.
struct CardSetChoice {
    static CardSetChoice stored(const ProfileStore& profile);

    int cardsFNumb = 0;       ///< The face set.
    int cardsBNumb = 0;       ///< The back set.
    int cards_selectedB = 0;  ///< The back within its set.

    bool operator==(const CardSetChoice&) const = default;
};

/// The pictures that cards are drawn with.
struct CardSet {
    FaceSet faces;
    QString back;
};

/// The face sets and back sets of the installation. It has at least one of each, and no back set is empty.
class CardCatalogue {
public:
    static constexpr QStringView kFile = u"files/cards/config.xml";

    /// Nothing if the catalogue is missing or is not one.
    static std::optional<CardCatalogue> load(const Assets& assets);
    static std::optional<CardCatalogue> parse(const QByteArray& xml);

    const std::vector<FaceSet>& faceSets() const { return faceSets_; }
    const std::vector<BackSet>& backSets() const { return backSets_; }

    /// The choice, with the first in place of whatever the catalogue no longer has.
    CardSetChoice known(CardSetChoice choice) const;

    /// Writes the choice to the profile, with the names of what it stands for.
    void store(CardSetChoice choice, ProfileStore& profile) const;

    /// The chosen pictures, or the first ones where a file of the chosen is missing. Nothing if those are incomplete
    /// too.
    std::optional<CardSet> cardSet(CardSetChoice choice, const Assets& assets) const;

private:
    std::vector<FaceSet> faceSets_;
    std::vector<BackSet> backSets_;
};

/// The pictures to play with, as the catalogue and the profile have them now.
std::optional<CardSet> chosenCardSet(const Assets& assets, const ProfileStore& profile);

}  // namespace velmora
