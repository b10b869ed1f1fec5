#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// The colon-separated pieces of a time-of-day text ("08:30", "08:30:00"), each read as a decimal integer.
// Callers decide how lenient to be with what does not read.
struct PartesHora {
    int piezas = 0;
    std::optional<int> horas;
    std::optional<int> minutos;
    std::optional<int> segundos;

    // Minutes since midnight when hours and minutes both read, else absent.
    std::optional<int> minutosDelDia() const;
};

PartesHora partesHora(const QString& texto);

} // namespace korvel::domain
