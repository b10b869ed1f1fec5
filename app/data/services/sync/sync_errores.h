#pragma once

#include <QString>

#include <exception>

namespace korvel::data {

// What the replay does with a record whose replay failed.
enum class DesenlaceFallo {
    // Kept queued for the next pass; the queue goes on.
    reintentar,
    // The session cannot replay now (expired or missing token): this record and the rest wait.
    detener,
    // The operator's access or the terminal was revoked: end the session, the rest waits.
    revocado,
    // Refused for good (a rule, a constraint, a row this session may not touch, an unreadable record):
    // set aside for an administrator; the queue goes on.
    apartar,
};

DesenlaceFallo clasificarFalloReplay(const std::exception& error);
DesenlaceFallo clasificarFalloReplay(std::exception_ptr error);
// The text kept with a record set aside and written to the log.
QString textoFallo(std::exception_ptr error);

} // namespace korvel::data
