/*
 * Turns bids, announcements and scores into QString text. Each method hands the work to a free
 * function along with lng_, either directly or through translatorOf, and results that come back as
 * std::string are converted from UTF-8.
 */
#include "games/belote/view/words.h"

#include "games/cards/bid_words.h"
#include "games/table/translator.h"

namespace velmora::belote {

QString Words::bid(Bid bid) const {
    return GameName(lng_, code(bid));
}

QString Words::title(const StandingBid& standing, const QString& lastCaller) const {
    // For a plain stake this comes out as Redouble, which goes unused because the title then takes
    // the empty string.
    const Bid doubling = standing.stake == Stake::Doubled ? Bid::Double : Bid::Redouble;
    return contractTitle(lng_, bid(bidFor(standing.contract)), standing.stake == Stake::Plain ? "" : bid(doubling),
                         lastCaller);
}

QString Words::announcement(const std::optional<Announcement>& announcement) const {
    return announcement ? QString::fromStdString(StringTerci(*announcement, translatorOf(lng_))) : QString();
}

QString Words::label(const AnnouncementLabel& label) const {
    return QString::fromStdString(labelText(label, translatorOf(lng_)));
}

QString Words::belotes(int count) const {
    return QString::fromStdString(beloteNote(count, translatorOf(lng_)));
}

QString Words::dealNote(const DealScore& score) const {
    return QString::fromStdString(m_info(score, translatorOf(lng_)));
}

}  // namespace velmora::belote
