/*
 * Builds a popup that collects the reason for cancelling an order and returns it through a
 * QFuture, so the caller is not blocked while it is open. mostrar ties a shared promise to the end
 * of the dialog, and the constructor lays out the notice, the quick reasons, the text field and
 * the buttons. The quick reasons and free typing share one field, which motivo reads once the
 * dialog is accepted. An engaged but empty answer means "cancel without a reason", while nullopt
 * means "don't cancel", so callers must tell them apart.
 */
#include "app/presentation/screens/pedidos/widgets/dialogo_cancelar_pedido_motivo.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace korvel::ui {

namespace {

// The transparent background lets a label inside the coloured notice show the box behind it.
QLabel* etiqueta(const QString& t, int px, const QColor& color, int peso = 400) {
    auto* l = new QLabel(t);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                         .arg(color.name())
                         .arg(px)
                         .arg(peso));
    return l;
}

} // namespace

// Three outcomes: an unscheduled order gives an empty text, a scheduled one with 150 paid names
// that deposit as kept, and a scheduled one with 0 paid just says the slot is freed.
QString DialogoCancelarPedidoMotivo::textoAgendado(bool esAgendado, double montoPagado) {
    if (!esAgendado) {
        return {};
    }
    if (montoPagado > 0) {
        return QStringLiteral("Al cancelar, el horario agendado quedará disponible. El anticipo (%1) se conserva en "
                              "caja del negocio.")
            .arg(core::formatPlainMoney(montoPagado));
    }
    return QStringLiteral("Al cancelar, el horario agendado quedará inmediatamente disponible en la agenda.");
}

QFuture<std::optional<QString>> DialogoCancelarPedidoMotivo::mostrar(QWidget* contexto, bool esAgendado,
                                                                     const QString& folio, double montoPagado) {
    // The promise is shared by both handlers below, so it lives until the dialog and its
    // connections are gone.
    auto promesa = std::make_shared<QPromise<std::optional<QString>>>();
    promesa->start();
    auto* d = new DialogoCancelarPedidoMotivo(esAgendado, folio, montoPagado, contexto);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The field is read while the dialog still exists: closing with WA_DeleteOnClose defers the
    // deletion until control returns to the event loop.
    QObject::connect(d, &QDialog::finished, d, [d, promesa](int r) {
        promesa->addResult(r == QDialog::Accepted ? std::optional(d->motivo()) : std::nullopt);
        promesa->finish();
    });
    // Covers a dialog destroyed without finishing, for example along with its parent, so that the
    // caller still gets an answer. It also runs after a normal close, where the isFinished test
    // prevents a second result. The handler touches just the promise, as the dialog's own members
    // are gone by then.
    QObject::connect(d, &QObject::destroyed, [promesa] {
        if (!promesa->future().isFinished()) {
            promesa->addResult(std::optional<QString>());
            promesa->finish();
        }
    });
    d->open();
    return promesa->future();
}

DialogoCancelarPedidoMotivo::DialogoCancelarPedidoMotivo(bool esAgendado, const QString& folio, double montoPagado,
                                                         QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    // A popup: a tap outside closes it with nothing.
    setObjectName(QStringLiteral("DialogoCancelarPedidoMotivo"));
    setMaximumWidth(440);
    setMinimumWidth(360);
    setStyleSheet(theme::hoja("QDialog#DialogoCancelarPedidoMotivo { background: @superficie; border: 1px solid %1; "
                              "border-radius: 14px; }")
                      .arg(core::brand::neutralBorder.name()));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 18, 20, 16);
    col->setSpacing(10);
    auto* titulo = etiqueta(QStringLiteral("Cancelar ") + folio, 18, core::brand::text, 800);
    titulo->setObjectName(QStringLiteral("tituloCancelar"));
    col->addWidget(titulo);
    // The constructor relies on the empty text to leave the box out for unscheduled orders.
    if (const QString info = textoAgendado(esAgendado, montoPagado); !info.isEmpty()) {
        auto* caja = new QWidget;
        caja->setObjectName(QStringLiteral("infoAgendado"));
        caja->setStyleSheet(theme::hoja("#infoAgendado { background: @primarioFondo; border: 1px solid @primarioBorde; "
                                        "border-radius: 10px; }"));
        auto* fila = new QHBoxLayout(caja);
        auto* icono = new QLabel;
        icono->setPixmap(core::MaterialIcon("info").pixmap(18, core::brand::info, devicePixelRatioF()));
        fila->addWidget(icono, 0, Qt::AlignTop);
        auto* texto = etiqueta(info, 13, theme::color(theme::Rol::primario));
        texto->setObjectName(QStringLiteral("textoAgendado"));
        fila->addWidget(texto, 1);
        col->addWidget(caja);
    }
    col->addWidget(
        etiqueta(QStringLiteral("Esta acción no se puede deshacer. El pedido pasará a estado \"cancelado\" o "
                                "\"rechazado\" y se quitará del KDS."),
                 13, core::brand::textSecondary));
    col->addWidget(etiqueta(QStringLiteral("Motivos rápidos:"), 13, core::brand::text, 700));
    auto* chips = new QWidget;
    auto* flujo = new FlowLayout(chips, 6, 6);
    // Created before the chips that write to it, but added to the layout after them, so it appears
    // below.
    _campo = new QPlainTextEdit;
    for (const QString& m : kMotivosRapidos) {
        auto* chip = new QPushButton(m);
        chip->setObjectName(QStringLiteral("chipMotivo"));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 14px; "
                                           "padding: 5px 12px; font-size: 12px; }")
                                .arg(core::brand::neutralFill.name(), core::brand::neutralBorder.name()));
        // A chip replaces the whole field, including typed text; the result can still be edited
        // before confirming.
        connect(chip, &QPushButton::clicked, this, [this, m] { _campo->setPlainText(m); });
        flujo->addWidget(chip);
        _chips.push_back(chip);
    }
    col->addWidget(chips);
    _campo->setObjectName(QStringLiteral("campoMotivo"));
    _campo->setPlaceholderText(QStringLiteral("Escribe un motivo personalizado..."));
    // Tab moves on to the buttons and is not inserted into the reason.
    _campo->setTabChangesFocus(true);
    // Room for two lines plus 16 for margins: a line spacing of 17 gives a height of 50.
    const int linea = _campo->fontMetrics().lineSpacing();
    _campo->setFixedHeight(linea * 2 + 16);
    col->addWidget(_campo);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    _volver = new QPushButton(QStringLiteral("Volver"));
    _volver->setObjectName(QStringLiteral("volverCancelar"));
    _cancelar = new QPushButton(QStringLiteral("Cancelar pedido"));
    _cancelar->setObjectName(QStringLiteral("confirmarCancelar"));
    _cancelar->setStyleSheet(
        theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: "
                    "10px; padding: 9px 16px; font-weight: 700; }")
            .arg(core::brand::danger.name()));
    connect(_volver, &QPushButton::clicked, this, &QDialog::reject);
    connect(_cancelar, &QPushButton::clicked, this, &QDialog::accept);
    botones->addWidget(_volver);
    botones->addWidget(_cancelar);
    col->addLayout(botones);
    // The size must be final before the move, which subtracts half of it from the window's centre.
    adjustSize();
    if (parent != nullptr && parent->window() != nullptr) {
        QWidget* w = parent->window();
        move(w->mapToGlobal(w->rect().center()) - QPoint(width() / 2, height() / 2));
    }
}

// Whitespace alone counts as no reason: a field holding just spaces or line breaks gives an empty
// string.
QString DialogoCancelarPedidoMotivo::motivo() const {
    return _campo->toPlainText().trimmed();
}

} // namespace korvel::ui
