#include "app/presentation/screens/mesas/mesas_dialogos.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/modal_adaptable.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::MesaForma;

namespace {

QLabel* titulo(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setObjectName(QStringLiteral("tituloDialogo"));
    l->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::text.name()));
    return l;
}

QPushButton* botonSecundario(const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; "
                                    "font-size: 15px; font-weight: 600; padding: 0 16px; }")
                         .arg(core::brand::textSecondary.name()));
    return b;
}

QPushButton* botonPrimario(const QString& texto, const QColor& color = core::brand::primary) {
    auto* b = new QPushButton(texto);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setStyleSheet(
        theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 12px; "
                    "font-size: 15px; font-weight: bold; padding: 0 22px; }")
            .arg(color.name()));
    return b;
}

void cerrar(QWidget* w) {
    if (BottomSheet* hoja = BottomSheet::of(w)) {
        hoja->finish(QVariant(true));
    }
}

QVBoxLayout* marco(QWidget* w) {
    w->setMinimumWidth(320);
    w->setMaximumWidth(480);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(24, 20, 24, 16);
    v->setSpacing(14);
    return v;
}

} // namespace

TextoSimpleDialogo::TextoSimpleDialogo(const QString& t, const QString& pista, const QString& inicial,
                                       const QString& confirmar, bool cancelable, QWidget* parent)
    : QWidget(parent), _campo(new QLineEdit(inicial)) {
    setObjectName(QStringLiteral("TextoSimpleDialogo"));
    auto* v = marco(this);
    v->addWidget(titulo(t));
    _campo->setObjectName(QStringLiteral("campoTexto"));
    _campo->setPlaceholderText(pista);
    _campo->setMinimumHeight(44);
    v->addWidget(_campo);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    if (cancelable) {
        auto* cancelar = botonSecundario(QStringLiteral("Cancelar"));
        cancelar->setObjectName(QStringLiteral("cancelar"));
        connect(cancelar, &QPushButton::clicked, this, [this] {
            emit cancelado();
            cerrar(this);
        });
        fila->addWidget(cancelar);
    }
    auto* ok = botonPrimario(confirmar);
    ok->setObjectName(QStringLiteral("confirmar"));
    connect(ok, &QPushButton::clicked, this, &TextoSimpleDialogo::enviar);
    connect(_campo, &QLineEdit::returnPressed, this, &TextoSimpleDialogo::enviar);
    fila->addWidget(ok);
    v->addLayout(fila);
}

void TextoSimpleDialogo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, _campo, [c = _campo] { c->setFocus(); });
}

void TextoSimpleDialogo::enviar() {
    const QString texto = _campo->text().trimmed();
    if (texto.isEmpty()) {
        return;
    }
    _campo->clearFocus();
    emit aceptado(texto);
    cerrar(this);
}

NuevaMesaDialogo::NuevaMesaDialogo(const QString& nombreSugerido, QWidget* parent)
    : QWidget(parent), _campo(new QLineEdit(nombreSugerido)) {
    setObjectName(QStringLiteral("NuevaMesaDialogo"));
    auto* v = marco(this);
    v->addWidget(titulo(QStringLiteral("Nueva Mesa")));
    auto* etiqueta = new QLabel(QStringLiteral("Nombre de la mesa"));
    etiqueta->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(core::brand::textSecondary.name()));
    v->addWidget(etiqueta);
    _campo->setObjectName(QStringLiteral("nombreMesa"));
    _campo->setPlaceholderText(QStringLiteral("Ej. Mesa 1, Reservada VIP"));
    _campo->setMinimumHeight(44);
    v->addWidget(_campo);
    auto* forma = new QLabel(QStringLiteral("Forma"));
    forma->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    v->addWidget(forma);
    auto* formas = new QHBoxLayout;
    auto* grupo = new QButtonGroup(this);
    struct Opcion {
        MesaForma forma;
        const char* nombre;
        QString texto;
        core::MaterialIcon icono;
    };
    const Opcion opciones[] = {
        {MesaForma::cuadrada, "formaCuadrada", QStringLiteral("Cuadrada"), "crop_square"},
        {MesaForma::redonda, "formaRedonda", QStringLiteral("Redonda"), "circle"},
        {MesaForma::rectangular, "formaRectangular", QStringLiteral("Rectangular"), "crop_landscape"}};
    for (const auto& o : opciones) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(o.nombre));
        b->setText(o.texto);
        b->setIcon(o.icono.icon(28, core::brand::primary));
        b->setIconSize(QSize(28, 28));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setCheckable(true);
        b->setChecked(o.forma == _forma);
        b->setMinimumSize(96, 72);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(
            theme::hoja("QToolButton { background: @superficie; border: 1px solid %1; border-radius: 12px; "
                        "color: %2; font-size: 13px; }"
                        "QToolButton:checked { border: 2px solid %3; background: %4; }")
                .arg(core::brand::neutralBorder.name(), core::brand::text.name(), core::brand::primary.name(),
                     core::brand::neutralFill.name()));
        grupo->addButton(b);
        const MesaForma f = o.forma;
        connect(b, &QToolButton::clicked, this, [this, f] { _forma = f; });
        formas->addWidget(b);
    }
    formas->addStretch();
    v->addLayout(formas);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    auto* cancelar = botonSecundario(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cancelar"));
    connect(cancelar, &QPushButton::clicked, this, [this] {
        emit cancelado();
        cerrar(this);
    });
    auto* ok = botonPrimario(QStringLiteral("Crear"));
    ok->setObjectName(QStringLiteral("confirmar"));
    connect(ok, &QPushButton::clicked, this, &NuevaMesaDialogo::enviar);
    connect(_campo, &QLineEdit::returnPressed, this, &NuevaMesaDialogo::enviar);
    fila->addWidget(cancelar);
    fila->addWidget(ok);
    v->addLayout(fila);
}

void NuevaMesaDialogo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, _campo, [c = _campo] { c->setFocus(); });
}

void NuevaMesaDialogo::enviar() {
    const QString nombre = _campo->text().trimmed();
    if (nombre.isEmpty()) {
        return;
    }
    _campo->clearFocus();
    emit aceptado(_forma, nombre);
    cerrar(this);
}

void abrirDialogoMesas(QWidget* anchor, QWidget* contenido, bool cancelable) {
    if (cancelable) {
        abrirModalAdaptable(anchor, contenido);
    } else {
        abrirTarjetaObligatoria(anchor, contenido, 480);
    }
}

void confirmarMesas(QWidget* anchor, const QString& t, const QString& texto, const QString& accion, const QColor& color,
                    std::function<void()> alConfirmar, const QString& textoCancelar) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ConfirmacionMesas"));
    auto* v = marco(w);
    v->addWidget(titulo(t));
    auto* cuerpo = new QLabel(texto);
    cuerpo->setWordWrap(true);
    cuerpo->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(core::brand::textSecondary.name()));
    v->addWidget(cuerpo);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    auto* cancelar = botonSecundario(textoCancelar);
    cancelar->setObjectName(QStringLiteral("cancelar"));
    QObject::connect(cancelar, &QPushButton::clicked, w, [w] { cerrar(w); });
    auto* ok = botonPrimario(accion, color);
    ok->setObjectName(QStringLiteral("confirmar"));
    QObject::connect(ok, &QPushButton::clicked, w, [w, alConfirmar] {
        cerrar(w);
        if (alConfirmar) {
            alConfirmar();
        }
    });
    fila->addWidget(cancelar);
    fila->addWidget(ok);
    v->addLayout(fila);
    abrirModalAdaptable(anchor, w);
}

} // namespace korvel::ui
