#pragma once

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "protocol/fields.h"
#include "protocol/receive_buffer.h"

namespace velmora::protocol {

/// What came of reading one message.
enum class Received {
    Handled,
    Incomplete,  ///< Its letters were put back: stop parsing until more has arrived.
    Rejected,    ///< It was consumed whole, but a field was out of range, so its handler did not run.
    Unknown,     ///< No message has this letter. Only the letter was consumed.
};

/// The messages that one receiver understands, each declared by its letter, its fields and what to do with them:
///
///     on('s', seatField(4), nameField, [this](Seat seat, QString name) { seatTaken(seat, std::move(name)); });
///     on('d', numberField(1, 0, 8), takeBid).otherwise([this](const QStringList& sent) { complain(sent[0]); });
///
/// Waiting for the rest of a message and checking its ranges happen here; a handler sees only whole, checked values.
class MessageHandlers {
public:
    /// What stands before the letter on the wire.
    enum class Family { Plain, Star, Game };

    using Texts = QStringList;

    class Declaration {
    public:
        /// What to do with the fields, as they came, when one of them is out of range.
        void otherwise(std::function<void(const Texts&)> rejected) { rejected_ = std::move(rejected); }

    private:
        friend MessageHandlers;
        std::vector<int> widths_;
        std::function<bool(const Texts&)> parseAndHandle_;
        std::function<void(const Texts&)> rejected_;
    };

    explicit MessageHandlers(Family family) : family_(family) {}

    /// Declares a message: its fields in wire order, then its handler. Replaces an earlier one of that letter.
    template <class... FieldsThenHandler>
    Declaration& on(char letter, FieldsThenHandler... parts) {
        return declare(letter, std::tuple(std::move(parts)...), std::make_index_sequence<sizeof...(parts) - 1>());
    }

    /// Declares letters that have no fields and no effect.
    void ignore(std::string_view letters);

    /// Reads and handles the message whose `letter` has just been taken from `buffer`.
    /// The message is consumed before its handler runs, so the handler may throw, or destroy this object.
    Received receive(const QString& letter, ReceiveBuffer& buffer) const;

private:
    template <class Parts, std::size_t... I>
    Declaration& declare(char letter, Parts parts, std::index_sequence<I...>) {
        auto declaration = std::make_shared<Declaration>();
        declaration->widths_ = std::vector<int>{std::get<I>(parts).width...};
        declaration->parseAndHandle_ = [parts = std::move(parts)]([[maybe_unused]] const Texts& texts) mutable {
            [[maybe_unused]] auto values = std::make_tuple(std::get<I>(parts).parse(texts[I])...);
            if (!(std::get<I>(values).has_value() && ...)) return false;
            std::get<sizeof...(I)>(parts)(*std::move(std::get<I>(values))...);
            return true;
        };
        return *(declarations_[QLatin1Char(letter)] = std::move(declaration));
    }

    Family family_;
    std::map<QChar, std::shared_ptr<Declaration>> declarations_;
};

/// Takes the second letter of a "*" or "$" message whose first has just been read.
/// If it has not arrived, puts the first back and gives nothing.
std::optional<QString> receiveSubLetter(MessageHandlers::Family family, ReceiveBuffer& buffer);

/// Takes the fields of the message whose `letter` has just been read.
/// If they have not all arrived, puts the message's letters back and gives nothing.
std::optional<QStringList> receiveFields(MessageHandlers::Family family, const QString& letter,
                                         const std::vector<int>& widths, ReceiveBuffer& buffer);

}  // namespace velmora::protocol
