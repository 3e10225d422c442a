#pragma once

#include "core/language_table.h"
#include "games/belote/rules/wording.h"

namespace velmora::belote {

/// What the rules have to say, in the user's language.
class Words {
public:
    explicit Words(const LanguageTable& lng) : lng_(lng) {}

    QString bid(Bid bid) const;
    /// The title bar while this bid stands.
    QString title(const StandingBid& bid, const QString& lastCaller) const;

    /// Empty for none.
    QString announcement(const std::optional<Announcement>& announcement) const;
    QString label(const AnnouncementLabel& label) const;
    QString belotes(int count) const;
    QString dealNote(const DealScore& score) const;

private:
    const LanguageTable& lng_;
};

}  // namespace velmora::belote
