/*
 * Builds the common skeleton of a form sheet and runs its save. A subclass puts its header row in
 * with setCabecera, adds the name field with ponerCampoNombre, checks it with nombreExigido and
 * hands the running write to guardarCon. The last two use pointers stored by the first two without
 * checking them, so that order matters.
 */
#include "app/presentation/widgets/hoja_formulario.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/capitalizar_palabras.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace korvel::ui {

HojaFormulario::HojaFormulario(const QString& nombre, QWidget* parent) : QWidget(parent) {
    setObjectName(nombre);
    _columna = new QVBoxLayout(this);
    _columna->setContentsMargins(16, 8, 16, 16);
    _columna->setSpacing(10);
}

// The row is appended at the column's current end, so call this before adding fields if it is to
// stand on top.
void HojaFormulario::setCabecera(QLayout* fila, QPushButton* guardar, QWidget* progreso) {
    _guardar = guardar;
    _progreso = progreso;
    _columna->addLayout(fila);
}

QLabel* HojaFormulario::etiquetaCampo(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setStyleSheet(theme::hoja("font-size: 12px; font-weight: bold; color: @textoApagado;"));
    return l;
}

QLineEdit* HojaFormulario::ponerCampoNombre(QVBoxLayout* columna, QWidget* padre, const CampoNombre& campo) {
    columna->addWidget(etiquetaCampo(campo.etiqueta, padre));
    _nombre = new QLineEdit(campo.texto, padre);
    _nombre->setObjectName(campo.nombre);
    _nombre->setPlaceholderText(campo.ejemplo);
    theme::aplicarEstilo(_nombre, theme::Estilo::campo);
    capitalizarPalabras(_nombre);
    columna->addWidget(_nombre);
    _errorNombre = new QLabel(campo.error, padre);
    _errorNombre->setObjectName(campo.nombreError);
    _errorNombre->setStyleSheet(theme::hoja("font-size: 12px; color: @peligroFuerte;"));
    _errorNombre->setVisible(false);
    columna->addWidget(_errorNombre);
    // Only text that survives trimming hides the error: typing "  " leaves it up, typing " a"
    // clears it.
    connect(_nombre, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (!texto.trimmed().isEmpty()) {
            _errorNombre->setVisible(false);
        }
    });
    return _nombre;
}

QString HojaFormulario::nombreExigido() {
    const QString nombre = _nombre->text().trimmed();
    if (nombre.isEmpty()) {
        _errorNombre->setVisible(true);
        _nombre->setFocus();
    }
    return nombre;
}

// After a failure the button returns for another try; after a success it stays hidden with the bar
// still showing, and alGuardar decides what follows.
QFuture<void> HojaFormulario::guardarCon(QFuture<void> guardado, const QString& prefijoError,
                                         std::function<void()> alGuardar) {
    _guardando = true;
    _guardar->setVisible(false);
    _progreso->setVisible(true);
    // QPromise can't be copied, so the callback shares it through a pointer and finishes it once
    // the outcome is handled. The returned future carries no error: it ends normally even when the
    // save failed.
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    alTerminarFuturo(
        this, std::move(guardado),
        [this, prefijoError, alGuardar = std::move(alGuardar), promesa](const std::optional<QString>& error) {
            _guardando = false;
            if (error) {
                _guardar->setVisible(true);
                _progreso->setVisible(false);
                SnackBar::show(this, prefijoError + *error, SnackBar::Kind::error);
            } else {
                alGuardar();
            }
            promesa->finish();
        });
    return salida;
}

} // namespace korvel::ui
