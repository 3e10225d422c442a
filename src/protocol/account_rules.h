#pragma once

#include <QString>

/// What makes an account. The client checks these rules to help its user, and the server because it trusts no client.
namespace velmora::protocol {

inline constexpr int kMinUsernameLength = 3;
inline constexpr int kMaxUsernameLength = 10;
inline constexpr int kMinPasswordLength = 3;
inline constexpr int kMaxPasswordLength = 12;
inline constexpr int kMaxPersonalNameLength = 12;
inline constexpr int kMaxEmailLength = 64;
inline constexpr int kMaxTablePasswordLength = 15;

/// The server's answer to a registration.
enum class RegistrationAnswer { Created = 0, NameTaken = 1, Failed = 2 };

struct RegistrationForm {
    QString firstName;
    QString lastName;
    QString email;
    QString username;
    QString password;
    QString retypedPassword;
};

/// Cleans the two personal names in place, then gives the language key of the form's first fault; "" when it has none.
QString CheckForm(RegistrationForm& form);

/// Whether the text has the form of an e-mail address.
bool CheckEmail(const QString& address);

/// Whether the name could pass for a computer seat, the operator, a link or a table event, and so is nobody's to take.
bool isReservedName(const QString& name);

/// Whether the text can be a user's name on the wire: 1 to 12 account characters.
bool isUserName(const QString& text);

bool isValidPassword(const QString& password);

}  // namespace velmora::protocol
