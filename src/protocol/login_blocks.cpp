/*
 * Fills the minutes into an English block notice and recognises such a notice when it comes back.
 * Both directions take their wording from keyOf, so the text sent, the text matched and the
 * language key cannot drift apart.
 */
#include "protocol/login_blocks.h"

#include <QRegularExpression>

#include "core/text.h"

namespace velmora::protocol {
namespace {

const QString kMinutes = "(minutes)";

const QString& keyOf(LoginBlock block) {
    static const QString kUsername =
        "Too many wrong passwords for this username from your address. Try again in (minutes) min.";
    static const QString kAddress =
        "Too many wrong passwords from your address. Nobody can log in from it for (minutes) min.";
    return block == LoginBlock::Username ? kUsername : kAddress;
}

}  // namespace

QString blockNotice(LoginBlock block, int minutes) {
    return text::replaceFirst(keyOf(block), kMinutes, QString::number(minutes));
}

std::optional<QString> readBlockNotice(const QString& notice, const LanguageTable& lng) {
    for (const LoginBlock block : {LoginBlock::Username, LoginBlock::Address}) {
        const QString& key = keyOf(block);
        // The notice is matched by what stands on either side of the placeholder, so "... for 15
        // min." leaves "15" between the two halves.
        const qsizetype at = key.indexOf(kMinutes);
        const QString before = key.left(at), after = key.mid(at + kMinutes.size());
        if (!notice.startsWith(before) || !notice.endsWith(after)) continue;
        const QString minutes = notice.mid(before.size(), notice.size() - before.size() - after.size());
        // One to four ASCII digits pass, 0 to 9999; anything else between the halves sends the
        // loop on to the next key.
        if (!QRegularExpression("^[0-9]{1,4}$").match(minutes).hasMatch()) continue;
        return text::replaceFirst(lng.GetLanguageText(key), kMinutes, minutes);
    }
    return std::nullopt;
}

}  // namespace velmora::protocol
