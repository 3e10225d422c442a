/*
 * Reads the card catalogue and turns a stored choice of faces and back into a set whose pictures
 * exist. chosenCardSet runs the whole path: load and parse build the lists, stored reads three
 * positions from the profile, and cardSet brings them into range and falls back to the first
 * entries where pictures are missing. The lookups by position rely on parse turning down a
 * catalogue without a face set or a back.
 */
#include "games/cards/card_sets.h"

#include <QFile>
#include <QXmlStreamReader>

#include "core/log.h"

namespace velmora {
namespace {

/// The catalogue says what an element is by its place alone: lists of sets of pictures.
struct Element {
    QString name;
    QString url;
    std::vector<Element> children;
};

// Below the root come lists, sets and pictures. Deeper elements are skipped, which also bounds the
// recursion.
constexpr int kLevels = 3;

Element readElement(QXmlStreamReader& xml, int levelsBelow) {
    Element element{xml.attributes().value("name").toString(), xml.attributes().value("url").toString(), {}};
    while (xml.readNextStartElement()) {
        if (levelsBelow > 0) {
            element.children.push_back(readElement(xml, levelsBelow - 1));
        } else {
            xml.skipCurrentElement();
        }
    }
    return element;
}

std::optional<Element> readDocument(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    // Steps over what precedes the root element, and refuses a document with a DTD, where entities
    // could be declared.
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        if (xml.isDTD()) return std::nullopt;
    }
    Element root = readElement(xml, kLevels);
    // Errors are looked for once the tree is read, so a file cut off halfway gives nothing rather
    // than a part.
    return xml.hasError() ? std::nullopt : std::optional(std::move(root));
}

FaceSet faceSetOf(const Element& element) {
    FaceSet set{element.name, {}};
    // "files/cards/CARDS_1/RES/102.png" is the face 102.
    for (const Element& face : element.children) {
        // Part 4 between the slashes is "102.png", and what precedes its dot gives 102. A name
        // that is not a number becomes 0, and of two pictures with one number the later stays.
        set.pictures[face.url.section(u'/', 4, 4).section(u'.', 0, 0).toInt()] = face.url;
    }
    return set;
}

BackSet backSetOf(const Element& element) {
    BackSet set{element.name, {}};
    for (const Element& back : element.children) set.backs.push_back({back.name, back.url});
    return set;
}

// In a list of 3, positions 5 and -1 both become 0. The list must not be empty, or 0 is no valid
// position either.
template <class List>
int positionOrFirst(int position, const List& list) {
    return position >= 0 && position < std::ssize(list) ? position : 0;
}

}  // namespace

QString FaceSet::picture(Card card) const {
    const auto found = pictures.find(card.faceId());
    return found == pictures.end() ? QString() : found->second;
}

bool FaceSet::isComplete(const Assets& assets) const {
    for (const Suit suit : kSuits) {
        for (int rank = number(Rank::Two); rank <= number(Rank::Ace); ++rank) {
            if (!assets.exists(picture({suit, static_cast<Rank>(rank)}))) return false;
        }
    }
    return true;
}

CardSetChoice CardSetChoice::stored(const ProfileStore& profile) {
    return {profile.GetProfileInt("cardsFNumb", 0), profile.GetProfileInt("cardsBNumb", 0),
            profile.GetProfileInt("cards_selectedB", 0)};
}

std::optional<CardCatalogue> CardCatalogue::load(const Assets& assets) {
    const auto path = assets.resolve(kFile.toString());
    QFile file(path.value_or(QString()));
    auto catalogue = path && file.open(QIODevice::ReadOnly) ? parse(file.readAll()) : std::nullopt;
    if (!catalogue) traceError("CardCatalogue", "missing or damaged " + kFile.toString());
    return catalogue;
}

std::optional<CardCatalogue> CardCatalogue::parse(const QByteArray& xml) {
    const auto root = readDocument(xml);
    if (!root || root->children.size() < 2) return std::nullopt;

    CardCatalogue catalogue;
    for (const Element& set : root->children[0].children) catalogue.faceSets_.push_back(faceSetOf(set));
    for (const Element& set : root->children[1].children) {
        // Back sets without pictures are left out, so that position 0 exists in each kept set;
        // positions count the kept ones.
        if (!set.children.empty()) catalogue.backSets_.push_back(backSetOf(set));
    }
    if (catalogue.faceSets_.empty() || catalogue.backSets_.empty()) return std::nullopt;
    return catalogue;
}

CardSetChoice CardCatalogue::known(CardSetChoice choice) const {
    // The back set is settled first, since the range of cards_selectedB depends on it.
    const int backSet = positionOrFirst(choice.cardsBNumb, backSets_);
    return {positionOrFirst(choice.cardsFNumb, faceSets_), backSet,
            positionOrFirst(choice.cards_selectedB, backSets_[backSet].backs)};
}

void CardCatalogue::store(CardSetChoice choice, ProfileStore& profile) const {
    // Names and positions are both written from the corrected choice, so they agree; stored()
    // reads back the positions.
    choice = known(choice);
    const BackSet& backSet = backSets_[choice.cardsBNumb];
    profile.WriteProfileString("face", faceSets_[choice.cardsFNumb].name);
    profile.WriteProfileInt("cardsFNumb", choice.cardsFNumb);
    profile.WriteProfileString("back", backSet.name);
    profile.WriteProfileInt("cardsBNumb", choice.cardsBNumb);
    profile.WriteProfileString("cardsBackName", backSet.backs[choice.cards_selectedB].name);
    profile.WriteProfileInt("cards_selectedB", choice.cards_selectedB);
}

std::optional<CardSet> CardCatalogue::cardSet(CardSetChoice choice, const Assets& assets) const {
    choice = known(choice);
    CardSet set{faceSets_[choice.cardsFNumb], backSets_[choice.cardsBNumb].backs[choice.cards_selectedB].picture};
    // A missing back gives way to the first back of the first set. If that is missing too there is
    // no card set, whatever the faces.
    if (!assets.exists(set.back)) set.back = backSets_.front().backs.front().picture;
    if (!assets.exists(set.back)) return std::nullopt;
    if (set.faces.isComplete(assets)) return set;

    // One missing face replaces the whole set, so the faces of two sets are not mixed.
    set.faces = faceSets_.front();
    return set.faces.isComplete(assets) ? std::optional(set) : std::nullopt;
}

std::optional<CardSet> chosenCardSet(const Assets& assets, const ProfileStore& profile) {
    const auto catalogue = CardCatalogue::load(assets);
    return catalogue ? catalogue->cardSet(CardSetChoice::stored(profile), assets) : std::nullopt;
}

}  // namespace velmora
