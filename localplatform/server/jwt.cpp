/*
 * Makes and checks HS256 tokens: header, claims and signature in base64url, joined by dots.
 * verify() looks in a small per-thread cache first and otherwise calls verifyAnew(), which checks
 * the shape, the algorithm and then the signature. On either path a token becomes valid only
 * through withExpiry(), so one that runs out while cached is still refused.
 */
#include "localplatform/server/jwt.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>

#include <array>

namespace korvel::localplatform {

namespace {
constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Qt's hash() takes the message first and the key second, the reverse of this function's order;
// both are QByteArray, so a swap would still compile.
QByteArray signature(const QByteArray& secret, const QByteArray& signingInput) {
    return QMessageAuthenticationCode::hash(signingInput, secret, QCryptographicHash::Sha256).toBase64(kBase64Url);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Differences are gathered over the full length instead of stopping at the first, so the time
    // taken does not tell how many leading characters matched.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}
} // namespace

Jwt::Jwt(QByteArray secret) : _secret(std::move(secret)) {}

std::string Jwt::sign(nlohmann::ordered_json claims, qint64 lifetimeSeconds) const {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (!claims.contains("iat")) {
        claims["iat"] = now;
    }
    if (!claims.contains("exp")) {
        // Counts from iat, not from now: an iat of 1000 with a lifetime of 3600 gives 4600,
        // whenever it is signed.
        claims["exp"] = claims["iat"].get<qint64>() + lifetimeSeconds;
    }
    const QByteArray header = QByteArray(R"({"alg":"HS256","typ":"JWT"})").toBase64(kBase64Url);
    const QByteArray payload = QByteArray::fromStdString(claims.dump()).toBase64(kBase64Url);
    const QByteArray input = header + '.' + payload;
    return (input + '.' + signature(_secret, input)).toStdString();
}

JwtVerification Jwt::verify(const QByteArray& token) const {
    // A request's token is checked by its head, its pool share and its caller, and a backend request carries
    // two (the key and the bearer): the last valid ones are kept per thread (a connection's requests all run
    // on its thread), and only their expiry is looked at again.
    struct Valid {
        // The cache is shared by all Jwt objects on the thread, so the secret is part of the
        // match; otherwise a token accepted under one secret would pass under another.
        QByteArray secret;
        QByteArray token;
        nlohmann::ordered_json claims;
    };
    constexpr size_t kKept = 4;
    thread_local std::array<Valid, kKept> kept;
    thread_local size_t next = 0;
    // Unused slots hold an empty token, so an empty one must not be compared with them.
    if (!token.isEmpty()) {
        for (const Valid& known : kept) {
            if (known.token == token && known.secret == _secret) {
                return withExpiry(known.claims);
            }
        }
    }
    JwtVerification result = verifyAnew(token);
    // Only valid results are kept, in turn: the fifth one overwrites slot 0. A hit does not change
    // that order.
    if (result.check == JwtCheck::Valid) {
        kept[next] = {_secret, token, result.claims};
        next = (next + 1) % kKept;
    }
    return result;
}

JwtVerification Jwt::withExpiry(nlohmann::ordered_json claims) {
    JwtVerification result;
    result.claims = std::move(claims);
    const auto exp = result.claims.find("exp");
    // A token without exp does not expire. An exp that is not a number counts as expired, and so
    // does one equal to the current second. The claims are returned in both outcomes.
    if (exp != result.claims.end() &&
        (!exp->is_number() || exp->get<double>() <= static_cast<double>(QDateTime::currentSecsSinceEpoch()))) {
        result.check = JwtCheck::Expired;
        return result;
    }
    result.check = JwtCheck::Valid;
    return result;
}

JwtVerification Jwt::verifyAnew(const QByteArray& token) const {
    JwtVerification result;
    const QList<QByteArray> parts = token.split('.');
    // split() keeps empty parts, so two dots always give three parts; other counts return the
    // default, Malformed.
    if (parts.size() != 3) {
        return result;
    }
    const auto header =
        nlohmann::ordered_json::parse(QByteArray::fromBase64(parts[0], kBase64Url).toStdString(), nullptr, false);
    auto claims =
        nlohmann::ordered_json::parse(QByteArray::fromBase64(parts[1], kBase64Url).toStdString(), nullptr, false);
    if (!header.is_object() || !claims.is_object() || header.value("alg", std::string()) != "HS256") {
        return result;
    }
    // The signature covers the encoded parts as received, since writing the parsed JSON again
    // could change its bytes. On a mismatch the claims stay empty, so callers don't see unverified
    // ones.
    if (!constantTimeEquals(signature(_secret, parts[0] + '.' + parts[1]), parts[2])) {
        result.check = JwtCheck::BadSignature;
        return result;
    }
    return withExpiry(std::move(claims));
}

} // namespace korvel::localplatform
