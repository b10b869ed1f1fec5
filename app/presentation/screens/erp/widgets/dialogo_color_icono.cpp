/*
 * Builds the name field and save button of a console dialog and guards its save so that one runs
 * at a time. Enter and the button both lead to the subclass's guardar(), which can ask
 * empezarGuardado() for the trimmed name; guardandoAhora() marks the save as running until
 * terminarAlGuardar() clears it. ponerCampoNombre() has to come first, as empezarGuardado() reads
 * the field it creates.
 */
#include "app/presentation/screens/erp/widgets/dialogo_color_icono.h"

#include "app/core/utils/id_derivado.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

DialogoColorIcono::DialogoColorIcono(const QString& nombre, ErpProvider* erp, const ProfileProvider* perfil,
                                     QWidget* parent)
    : QWidget(parent), _erp(erp), _perfil(perfil), _idAlta(core::nuevoId()) {
    setObjectName(nombre);
    setMaximumWidth(480);
}

void DialogoColorIcono::ponerCampoNombre(QVBoxLayout* columna, int espacio, const QString& rotulo,
                                         const QString& inicial, const QString& nombre, const QString& pista) {
    columna->addSpacing(espacio);
    columna->addWidget(rotuloConsola(rotulo));
    _nombre = campoNombreConsola(inicial, nombre, pista);
    connect(_nombre, &QLineEdit::returnPressed, this, [this] { guardar(); });
    columna->addWidget(_nombre);
}

void DialogoColorIcono::ponerBotonGuardar(QVBoxLayout* columna, const QString& texto, const QString& nombre) {
    columna->addSpacing(10);
    _boton = botonPrincipalConsola(texto, nombre);
    _boton->setFixedHeight(46);
    connect(_boton, &QPushButton::clicked, this, [this] { guardar(); });
    columna->addWidget(_boton);
}

QString DialogoColorIcono::empezarGuardado(const QString& faltaNombre) {
    if (_guardando || !_erp) {
        return {};
    }
    const QString nombre = _nombre->text().trimmed();
    if (nombre.isEmpty()) {
        SnackBar::show(window(), faltaNombre, 4000);
        return {};
    }
    // The save is marked as running only after the checks pass, so a caller that gets an empty
    // string can just return, with nothing to undo.
    guardandoAhora(true);
    return nombre;
}

void DialogoColorIcono::guardandoAhora(bool si) {
    _guardando = si;
    ponerGuardando(si);
    hojaDescartable(this, !si);
}

QString DialogoColorIcono::idNegocio() const {
    // value_or() evaluates its argument even when the profile has a business, so _erp must still
    // be alive here. With neither id the result is an empty string.
    return (_perfil ? _perfil->idNegocioActivo() : std::nullopt).value_or(_erp->idNegocio().value_or(QString()));
}

} // namespace korvel::ui::erp
