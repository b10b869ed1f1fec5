/*
 * Shows the pending jobs of a print queue in two forms: a header button with the count and a
 * dialog listing each job. Neither keeps its own copy of the jobs: both listen to the queue's
 * pendientesChanged and read the queue again. The row buttons only call the queue, so a row
 * changes or goes when that signal brings a rebuild. Both hold the queue through a QPointer and
 * treat a null or destroyed queue as having no jobs.
 */
#include "app/presentation/widgets/impresiones_pendientes_chip.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/data/services/printing/print_job_queue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// Blocks in a nested event loop until answered. Escape or closing the box counts as the reject
// button, so only an explicit "Descartar" returns true.
bool preguntar(QWidget* parent, const QString& pregunta) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Descartar impresión"), pregunta, QMessageBox::NoButton,
                    parent);
    QPushButton* si = box.addButton(QStringLiteral("Descartar"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == si;
}

QString contar(int n) {
    return n == 1 ? QStringLiteral("1 impresión pendiente") : QStringLiteral("%1 impresiones pendientes").arg(n);
}

} // namespace

ImpresionesPendientesDialog::ImpresionesPendientesDialog(data::PrintJobQueue* cola, QWidget* parent)
    : QDialog(parent), _cola(cola), _confirmar(preguntar) {
    setObjectName(QStringLiteral("ImpresionesPendientesDialog"));
    setWindowTitle(QStringLiteral("Impresiones pendientes"));
    setMinimumWidth(460);
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Impresiones pendientes"));
    title->setStyleSheet(
        QStringLiteral("font-size: 18px; font-weight: bold; color: %1;").arg(core::brand::text.name()));
    column->addWidget(title);
    auto* hint = new QLabel(QStringLiteral("Se guardan en este equipo hasta que la impresora las reciba."));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
    column->addWidget(hint);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    _rows = new QVBoxLayout(body);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(8);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"));
    cerrar->setObjectName(QStringLiteral("cerrar"));
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(cerrar, 0, Qt::AlignRight);
    if (_cola) {
        // Connected before the first rebuild; from then on the list follows the queue for as long
        // as the dialog lives.
        connect(_cola, &data::PrintJobQueue::pendientesChanged, this, &ImpresionesPendientesDialog::rebuild);
    }
    rebuild();
    resize(520, 420);
}

// Throws away the whole list and builds it anew from the queue, so no row has to be matched with
// its job.
void ImpresionesPendientesDialog::rebuild() {
    // Later, not now: the button whose click got us here is among them.
    while (QLayoutItem* item = _rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once, because deleteLater leaves the old row alive until control returns
            // to the event loop and it would show among the new ones.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands over the layout item, which does not own its widget, so the two are freed
        // separately. The trailing stretch is an item without a widget and needs only this delete.
        delete item;
    }
    const QList<data::TrabajoImpresion> trabajos = _cola ? _cola->pendientes() : QList<data::TrabajoImpresion>{};
    if (trabajos.isEmpty()) {
        auto* vacio = new QLabel(QStringLiteral("No hay impresiones pendientes."));
        vacio->setObjectName(QStringLiteral("sinPendientes"));
        vacio->setAlignment(Qt::AlignCenter);
        _rows->addWidget(vacio);
    }
    for (const data::TrabajoImpresion& trabajo : trabajos) {
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("trabajo"));
        card->setProperty("idTrabajo", trabajo.idTrabajo);
        // The #trabajo selector keeps the border off the labels and buttons inside the card. The
        // %1 is filled in after theme::hoja has handled the @ names.
        card->setStyleSheet(
            theme::hoja("#trabajo { background: @superficie; border: 1px solid %1; border-radius: 12px; }")
                .arg(core::brand::pageBackground.darker(110).name()));
        auto* row = new QHBoxLayout(card);
        auto* text = new QVBoxLayout;
        auto* nombre = new QLabel((trabajo.descripcion.isEmpty() ? QStringLiteral("Impresión") : trabajo.descripcion) +
                                  QStringLiteral(" · ") + trabajo.impresora.name);
        nombre->setWordWrap(true);
        nombre->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(core::brand::text.name()));
        auto* estado = new QLabel(trabajo.estadoTexto() + QStringLiteral(" · ") +
                                  trabajo.creadoEn.toString(QStringLiteral("HH:mm")));
        estado->setObjectName(QStringLiteral("estado"));
        estado->setWordWrap(true);
        // These two states are drawn in the danger colour; any other gets a darkened warning
        // colour.
        const bool falla = trabajo.estado == QLatin1String("fallo") || trabajo.estado == QLatin1String("incierto");
        estado->setStyleSheet(
            QStringLiteral("color: %1;").arg((falla ? core::brand::danger : core::brand::warning.darker(130)).name()));
        text->addWidget(nombre);
        text->addWidget(estado);
        row->addLayout(text, 1);
        auto* reintentar = new QPushButton(QStringLiteral("Reintentar"));
        reintentar->setObjectName(QStringLiteral("reintentar"));
        // A job in state "espera" can't be retried from here; every other state leaves the button
        // enabled.
        reintentar->setEnabled(trabajo.estado != QLatin1String("espera"));
        auto* descartar = new QPushButton(QStringLiteral("Descartar"));
        descartar->setObjectName(QStringLiteral("descartar"));
        // Copied for the handlers, which run long after the local job list is gone.
        const QString id = trabajo.idTrabajo;
        connect(reintentar, &QPushButton::clicked, this, [this, id] {
            if (_cola) {
                _cola->reintentar(id);
            }
        });
        connect(descartar, &QPushButton::clicked, this, [this, id] {
            // The question is put only while the queue exists, and a refusal leaves the job and
            // its row as they were.
            if (_cola && _confirmar(this, QStringLiteral("¿Descartar esta impresión? No se imprimirá."))) {
                _cola->descartar(id);
            }
        });
        row->addWidget(reintentar);
        row->addWidget(descartar);
        _rows->addWidget(card);
    }
    // Takes up the spare height so that a few cards stay at the top instead of spreading out.
    _rows->addStretch(1);
}

ImpresionesPendientesChip::ImpresionesPendientesChip(data::PrintJobQueue* cola, QWidget* parent)
    : QToolButton(parent), _cola(cola) {
    setObjectName(QStringLiteral("ImpresionesPendientesChip"));
    setMinimumHeight(36);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(theme::hoja("QToolButton { background: %1; color: @textoInverso; font-weight: bold; border: none; "
                              "border-radius: 18px; padding: 6px 14px; }")
                      .arg(core::brand::warning.name()));
    connect(this, &QToolButton::clicked, this, &ImpresionesPendientesChip::abrirLista);
    if (_cola) {
        connect(_cola, &data::PrintJobQueue::pendientesChanged, this, &ImpresionesPendientesChip::refresh);
    }
    refresh();
}

// Reads the count afresh on each change. With 0 the button hides, with 1 it uses the singular
// text, and with 3 it reads "3 impresiones pendientes".
void ImpresionesPendientesChip::refresh() {
    const int n = _cola ? _cola->cantidadPendientes() : 0;
    setText(contar(n));
    setToolTip(QStringLiteral("Ver impresiones pendientes"));
    setVisible(n > 0);
}

void ImpresionesPendientesChip::abrirLista() {
    // The QPointer goes back to null when the dialog is deleted, so it tells whether a list is
    // open. A second call raises that one instead of stacking another.
    if (_dialog) {
        _dialog->raise();
        return;
    }
    _dialog = new ImpresionesPendientesDialog(_cola, window());
    // Closing destroys the dialog, which clears _dialog and lets the next click build a new one.
    _dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once and blocks input only to the parent window, so queue signals keep
    // reaching both widgets.
    _dialog->open();
}

} // namespace korvel::ui
