#include "games/belote/view/words.h"

#include "games/cards/bid_words.h"

namespace velmora::belote {

QString Words::bid(Bid bid) const {
    return GameName(lng_, code(bid));
}

QString Words::title(const StandingBid& standing, const QString& lastCaller) const {
    const Bid doubling = standing.stake == Stake::Doubled ? Bid::Double : Bid::Redouble;
    return contractTitle(lng_, bid(bidFor(standing.contract)), standing.stake == Stake::Plain ? "" : bid(doubling),
                         lastCaller);
}

QString Words::announcement(const std::optional<Announcement>& announcement) const {
    return announcement ? QString::fromStdString(StringTerci(*announcement, translate())) : QString();
}

QString Words::label(const AnnouncementLabel& label) const {
    return QString::fromStdString(labelText(label, translate()));
}

QString Words::belotes(int count) const {
    return QString::fromStdString(beloteNote(count, translate()));
}

QString Words::dealNote(const DealScore& score) const {
    return QString::fromStdString(m_info(score, translate()));
}

Translate Words::translate() const {
    return [this](std::string_view key) { return lng_.GetLanguageText(QString::fromUtf8(key)).toStdString(); };
}

}  // namespace velmora::belote
