#pragma once

#include "app/domain/entities/actividad/registro_actividad.h"

#include <QDialog>

#include <functional>

namespace korvel::ui {

// The full audit data of one entry: state, amount, who authorised it and how, who asked, the folio, the reason,
// the products added or removed and the related tickets; "Reimprimir" (approved entries of reprintable kinds,
// the dialog stays open) and "Cerrar".
class ActividadDetalleDialog : public QDialog {
    Q_OBJECT
public:
    using Reimprimir = std::function<void(QWidget* contexto, const domain::RegistroActividad& registro)>;

    // `reimprimir` empty: no reprint offered.
    ActividadDetalleDialog(const domain::RegistroActividad& registro, Reimprimir reimprimir, QWidget* parent = nullptr);

    // Opens the dialog over `contexto`, modal; returns it (it deletes itself when closed).
    static ActividadDetalleDialog* mostrar(QWidget* contexto, const domain::RegistroActividad& registro,
                                           Reimprimir reimprimir);
};

} // namespace korvel::ui
