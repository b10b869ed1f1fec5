#pragma once

#include <QString>

#include <exception>
#include <string>

namespace korvel::core {

// Base of every exception the project throws on purpose. `message()` is the Spanish text for the screen;
// `what()` gives the text form (UTF-8), which a kind may prefix with its own name.
class KorvelException : public std::exception {
public:
    explicit KorvelException(QString message);

    const QString& message() const noexcept { return _message; }
    // The text form: by default the message alone.
    virtual QString text() const { return _message; }
    const char* what() const noexcept override;

private:
    QString _message;
    mutable std::string _what;
};

// A JSON value of the wrong type (a text where a number is expected, a missing required key).
class TypeError : public KorvelException {
public:
    using KorvelException::KorvelException;
};

// A text that does not parse in the expected format (a date-time, a number written as text).
class FormatError : public KorvelException {
public:
    using KorvelException::KorvelException;
};

// An argument outside what an operation accepts ("EstadoVenta desconocido: x").
class InvalidArgumentError : public KorvelException {
public:
    using KorvelException::KorvelException;
};

// An operation refused because of the state of the object it works on.
class InvalidStateError : public KorvelException {
public:
    using KorvelException::KorvelException;
};

} // namespace korvel::core
