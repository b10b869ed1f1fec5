#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace korvel::ui {

void limitarAPrecio(QLineEdit* linea) {
    linea->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), linea));
    linea->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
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
        auto* pre = new QLabel(prefijo.trimmed());
        pre->setObjectName(QStringLiteral("prefijoCampo"));
        pre->setFont(core::AppFonts::font(15, core::FontWeight::semiBold));
        pre->setStyleSheet(theme::hoja("color: @textoSecundario;"));
        fila->addWidget(pre);
    }
    _linea = new QLineEdit;
    _linea->setObjectName(objectName + QStringLiteral("Linea"));
    _linea->setPlaceholderText(hint);
    _linea->setMinimumHeight(44);
    theme::aplicarEstilo(_linea, theme::Estilo::campo);
    switch (entrada) {
    case Entrada::texto:
        break;
    case Entrada::precio:
        limitarAPrecio(_linea);
        break;
    case Entrada::entero:
        _linea->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), _linea));
        _linea->setInputMethodHints(Qt::ImhDigitsOnly);
        break;
    case Entrada::decimal:
        _linea->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), _linea));
        _linea->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        break;
    }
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
    _mensaje->setVisible(!error.isEmpty());
}

void CampoFormulario::alEditar(std::function<void(const QString&)> alEditar) {
    connect(_linea, &QLineEdit::textEdited, this, [alEditar = std::move(alEditar)](const QString& t) { alEditar(t); });
}

} // namespace korvel::ui
