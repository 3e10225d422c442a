/*
 * Reads one message for a receiver: receive finds the letter's declaration, receiveFields takes
 * its texts, and the declaration parses them and runs the handler. Until enough delimiters have
 * arrived no field is taken, and the letters go back so that the next attempt starts from the same
 * place.
 */
#include "protocol/message_handlers.h"

namespace velmora::protocol {
namespace {

QString prefixOf(MessageHandlers::Family family) {
    switch (family) {
        case MessageHandlers::Family::Star: return "*|";
        case MessageHandlers::Family::Game: return "$|";
        case MessageHandlers::Family::Plain: break;
    }
    return {};
}

}  // namespace

void MessageHandlers::ignore(std::string_view letters) {
    for (const char letter : letters) on(letter, [] {});
}

Received MessageHandlers::receive(const QString& letter, ReceiveBuffer& buffer) const {
    // The size is tested first because letter[0] needs a character to be there.
    const auto found = letter.size() == 1 ? declarations_.find(letter[0]) : declarations_.end();
    if (found == declarations_.end()) return Received::Unknown;

    const std::shared_ptr<Declaration> declaration = found->second;  // outlives a handler that ends its owner
    const auto texts = receiveFields(family_, letter, declaration->widths_, buffer);
    if (!texts) return Received::Incomplete;
    if (declaration->parseAndHandle_(*texts)) return Received::Handled;
    if (declaration->rejected_) declaration->rejected_(*texts);
    return Received::Rejected;
}

std::optional<QString> receiveSubLetter(MessageHandlers::Family family, ReceiveBuffer& buffer) {
    // A width of 1 takes just the letter: "s2|" gives "s" and leaves "2|" for the fields.
    if (buffer.GetParameters() > 0) return buffer.ReceiveString(1);
    buffer.putBack(prefixOf(family));
    return std::nullopt;
}

std::optional<QStringList> receiveFields(MessageHandlers::Family family, const QString& letter,
                                         const std::vector<int>& widths, ReceiveBuffer& buffer) {
    // A message without fields needs no delimiter, so it is never incomplete.
    if (buffer.GetParameters() < std::ssize(widths)) {
        // The bar behind the letter does no harm even if none was there: reading the letter again
        // drops it too.
        buffer.putBack(prefixOf(family) + letter + kDelimiter);
        return std::nullopt;
    }
    QStringList texts;
    for (const int width : widths) texts.append(buffer.ReceiveString(width));
    return texts;
}

}  // namespace velmora::protocol
