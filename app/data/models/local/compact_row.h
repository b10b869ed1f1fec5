#pragma once

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

// A row's binary form: values one after another in a fixed order, numbers little-endian, texts as UTF-8
// with their length. Reading it converts nothing but texts, so a large collection loads several times faster
// than from JSON. The reader never reads past the end: a short or damaged form leaves it not ok, and the
// caller falls back to the row's columns.
namespace korvel::data::compact {

class Writer {
public:
    explicit Writer(qsizetype reserve = 256) { _bytes.reserve(reserve); }

    void byte(std::uint8_t value) { _bytes.append(static_cast<char>(value)); }
    void flag(bool value) { byte(value ? 1 : 0); }
    void integer(std::int64_t value) { raw(value); }
    void real(double value) { raw(value); }
    void count(std::size_t value) { raw(static_cast<std::uint32_t>(value)); }
    void text(const QString& value) {
        const QByteArray utf8 = value.toUtf8();
        count(static_cast<std::size_t>(utf8.size()));
        _bytes.append(utf8);
    }

    // An optional value is a presence byte, then the value when present.
    template <class T>
    void optional(const std::optional<T>& value) {
        flag(value.has_value());
        if (value) {
            put(*value);
        }
    }

    QByteArray take() { return std::move(_bytes); }

private:
    void put(bool value) { flag(value); }
    void put(std::int64_t value) { integer(value); }
    void put(double value) { real(value); }
    void put(const QString& value) { text(value); }

    template <class T>
    void raw(T value) {
        static_assert(std::endian::native == std::endian::little, "the binary form is little-endian");
        _bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    QByteArray _bytes;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : _at(bytes.data()), _end(bytes.data() + bytes.size()) {}

    // True while every read found its bytes.
    bool ok() const { return _ok; }
    bool atEnd() const { return _at == _end; }

    std::uint8_t byte() { return raw<std::uint8_t>(); }
    bool flag() {
        const std::uint8_t value = byte();
        if (value > 1) {
            _ok = false;
        }
        return value == 1;
    }
    std::int64_t integer() { return raw<std::int64_t>(); }
    double real() { return raw<double>(); }
    std::size_t count() { return raw<std::uint32_t>(); }
    QString text() {
        const std::size_t size = count();
        if (!_ok || size > static_cast<std::size_t>(_end - _at)) {
            _ok = false;
            return {};
        }
        QString value = QString::fromUtf8(_at, static_cast<qsizetype>(size));
        _at += size;
        return value;
    }

    template <class T>
    std::optional<T> optional() {
        if (!flag()) {
            return std::nullopt;
        }
        T value = get<T>();
        return _ok ? std::optional<T>(std::move(value)) : std::nullopt;
    }

    // A count that cannot fit in the bytes left (each element takes at least one byte) marks the form
    // damaged, so a bad count never reserves memory.
    std::size_t elements() {
        const std::size_t size = count();
        if (size > static_cast<std::size_t>(_end - _at)) {
            _ok = false;
            return 0;
        }
        return size;
    }

private:
    template <class T>
    T get() {
        if constexpr (std::is_same_v<T, bool>) {
            return flag();
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return integer();
        } else if constexpr (std::is_same_v<T, double>) {
            return real();
        } else {
            return text();
        }
    }

    template <class T>
    T raw() {
        T value{};
        if (!_ok || sizeof value > static_cast<std::size_t>(_end - _at)) {
            _ok = false;
            return value;
        }
        std::memcpy(&value, _at, sizeof value);
        _at += sizeof value;
        return value;
    }

    const char* _at;
    const char* _end;
    bool _ok = true;
};

} // namespace korvel::data::compact
