#pragma once

#include <QString>
#include <QStringList>

namespace korvel::core {

// A fresh random id (version-4 UUID, lower case, no braces): the key a write carries from its first attempt,
// reused on every retry and replay.
QString nuevoId();

// The one name-based id (version-5 UUID) of a write that must happen once per set of facts: the same parts
// give the same id on any terminal, so a retried or doubly approved write meets its earlier copy. The parts
// are joined with a separator that cannot appear inside them, so ("ab","c") and ("a","bc") differ.
QString idDerivado(const QStringList& partes);

} // namespace korvel::core
