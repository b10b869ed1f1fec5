#pragma once

#include <QString>

#include <functional>
#include <map>

class QWidget;

namespace korvel::ui {

// The places of the settings hub that other features fill: the screens behind some of its rows and the
// staff view's role card. One call registers each; until then the row opens a labelled placeholder and the
// slot shows one. Lives in the service container; GUI thread only.
class RegistroAjustes {
public:
    using Fabrica = std::function<QWidget*()>;

    // Row ids whose screen another feature provides.
    static inline const QString kImpresoras = QStringLiteral("ajustesImpresoras");
    static inline const QString kTerminalesVinculadas = QStringLiteral("ajustesTerminalesVinculadas");

    // The screen the row `idFila` pushes; a later call replaces an earlier one.
    void registrarPantalla(const QString& idFila, Fabrica abrir) { _pantallas[idFila] = std::move(abrir); }
    // The card of the staff view's "OPERACIÓN E IMPRESIÓN DEL EQUIPO" section.
    void registrarTarjetaRol(Fabrica crear) { _tarjetaRol = std::move(crear); }

    // Empty when nothing is registered.
    Fabrica pantalla(const QString& idFila) const;
    const Fabrica& tarjetaRol() const { return _tarjetaRol; }

private:
    std::map<QString, Fabrica> _pantallas;
    Fabrica _tarjetaRol;
};

} // namespace korvel::ui
