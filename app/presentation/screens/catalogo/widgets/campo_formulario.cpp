/*
 * Builds a form line whose input kind decides the editor class, then moves text and errors in and
 * user edits out. Edits leave through textEdited, which Qt emits for typing but not for setText,
 * so refreshing the line from a model never calls the edit callback back. The same signal hides
 * the error label, so a message stays until the next keystroke or the next mostrarError.
 */
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/filtro_monto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvel::ui {

CampoMonto* nuevoCampoPrecio() {
    auto* campo = new CampoMonto;
    campo->setComa(ComaMonto::puntoDecimal);
    return campo;
}

CampoFormulario::CampoFormulario(const QString& objectName, const QString& caption, const QString& hint,
                                 Entrada entrada, const QString& prefijo, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    if (!caption.isEmpty()) {
        auto* titulo = new QLabel(caption);
        titulo->setObjectName(QStringLiteral("captionCampo"));
        titulo->setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
        titulo->setStyleSheet(theme::hoja("color: @textoMedio;"));
        v->addWidget(titulo);
    }
    auto* fila = new QHBoxLayout;
    fila->setSpacing(6);
    if (!prefijo.isEmpty()) {
        // The prefix is trimmed because the row's 6 px spacing already makes the gap: "$ " is
        // shown as "$".
        auto* pre = new QLabel(prefijo.trimmed());
        pre->setObjectName(QStringLiteral("prefijoCampo"));
        pre->setFont(core::AppFonts::font(15, core::FontWeight::semiBold));
        pre->setStyleSheet(theme::hoja("color: @textoSecundario;"));
        fila->addWidget(pre);
    }
    // _linea has no initial value and is used right after the switch, so each kind of Entrada must
    // assign it here.
    switch (entrada) {
    case Entrada::texto:
        _linea = new QLineEdit;
        break;
    case Entrada::precio:
        _linea = nuevoCampoPrecio();
        break;
    case Entrada::entero:
        _linea = new CampoMonto(nullptr, 0);
        break;
    case Entrada::decimal: {
        auto* campo = new CampoMonto(nullptr, 3);
        campo->setComa(ComaMonto::puntoDecimal);
        _linea = campo;
        break;
    }
    }
    _linea->setObjectName(objectName + QStringLiteral("Linea"));
    _linea->setPlaceholderText(hint);
    _linea->setMinimumHeight(44);
    theme::aplicarEstilo(_linea, theme::Estilo::campo);
    fila->addWidget(_linea, 1);
    v->addLayout(fila);
    _mensaje = new QLabel;
    _mensaje->setObjectName(QStringLiteral("mensajeCampo"));
    _mensaje->setWordWrap(true);
    _mensaje->setFont(core::AppFonts::font(12, core::FontWeight::medium));
    _mensaje->setStyleSheet(theme::hoja("color: @peligro;"));
    _mensaje->hide();
    v->addWidget(_mensaje);
    connect(_linea, &QLineEdit::textEdited, _mensaje, &QLabel::hide);
}

void CampoFormulario::mostrarTexto(const QString& texto) {
    if (_linea->text() != texto) {
        _linea->setText(texto);
    }
}

void CampoFormulario::mostrarError(const QString& error) {
    _mensaje->setText(error);
    // An empty message hides the label, so the field takes no extra height while it is valid.
    _mensaje->setVisible(!error.isEmpty());
}

void CampoFormulario::alEditar(std::function<void(const QString&)> alEditar) {
    // Connections add up: a second call keeps the first callback and runs both. The function must
    // not be empty, since it is called without a check.
    connect(_linea, &QLineEdit::textEdited, this, [alEditar = std::move(alEditar)](const QString& t) { alEditar(t); });
}

} // namespace korvel::ui
