/*
 * Gathers the recent breadcrumbs and a typed note into a report, which goes out through an
 * injected sender or onto the clipboard as text. Two static builders make the two forms and touch
 * no widget. The constructor lays out the window and connects its buttons. A send reads the
 * widgets on the GUI thread, runs the sender on a pool thread and posts the outcome back to the
 * GUI thread, where the buttons and the status label are updated.
 */
#include "app/presentation/widgets/dialogs/diagnostico_soporte_dialog.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_write.h"
#include "app/core/services/package_info.h"
#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/platform/qt_clipboard.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// The arrow for folded or unfolded is appended where the title is used.
const QString kTrailTitle = QStringLiteral("Rastro de Acciones (%1 eventos en memoria)");

} // namespace

// Optional parts are set only when known: without package info the version stays as constructed,
// and so does the description when the note is nothing but spaces. The trail is read at the call,
// so it can hold actions recorded after the dialog opened.
domain::ReporteDiagnostico DiagnosticoSoporteDialog::buildReporte(const core::AppBreadcrumbsService& breadcrumbs,
                                                                  const QString& note, const Contexto& contexto) {
    domain::ReporteDiagnostico reporte;
    reporte.idNegocio = contexto.idNegocio;
    reporte.idUsuario = contexto.idUsuario;
    if (const auto package = core::PackageInfo::current()) {
        reporte.versionApp = package->versionWithBuild();
    }
    for (const auto& breadcrumb : breadcrumbs.exportAsJson()) {
        reporte.breadcrumbs.push_back(breadcrumb);
    }
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty()) {
        reporte.descripcion = trimmed;
    }
    reporte.creadoEn = core::Clock::now();
    return reporte;
}

// Takes no Contexto, so the business and user ids are not added to this text. The note gets a line
// only if something is left after trimming: "  caja  " gives "Nota del cliente: caja", and blanks
// give no line.
QString DiagnosticoSoporteDialog::reportText(const core::AppBreadcrumbsService& breadcrumbs, const QString& note) {
    QStringList lines{QStringLiteral("=== REPORTE DE DIAGNÓSTICO KORVEL ==="),
                      QStringLiteral("Fecha: ") + core::json::localIso(core::Clock::now()),
                      QStringLiteral("Plataforma: windows")};
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty()) {
        lines << QStringLiteral("Nota del cliente: ") + trimmed;
    }
    lines << QStringLiteral("--- ÚLTIMAS ACCIONES (CAJA NEGRA) ---") << breadcrumbs.exportAsText();
    return lines.join(QLatin1Char('\n'));
}

// `breadcrumbs` is kept by reference and read again at each send or copy, so the service must
// outlive the dialog. Widgets made here without a parent become the dialog's children through its
// layout, and are freed with it.
DiagnosticoSoporteDialog::DiagnosticoSoporteDialog(core::AppBreadcrumbsService& breadcrumbs, ContextoFn contexto,
                                                   Sender sender, QWidget* parent)
    : QDialog(parent), _breadcrumbs(breadcrumbs), _contexto(std::move(contexto)), _sender(std::move(sender)) {
    setWindowTitle(QStringLiteral("Diagnóstico y Reporte de Fallos"));
    setMaximumWidth(560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Diagnóstico y Reporte de Fallos"));
    title->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 16px;"));
    // The texts wrap in a dialog narrowed to a phone's window.
    title->setWordWrap(true);
    titles->addWidget(title);
    auto* subtitle = new QLabel(QStringLiteral("Registra el rastro reciente para ayudarte a resolver el problema."));
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName(QStringLiteral("cerrar"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    _status = new QLabel;
    _status->setObjectName(QStringLiteral("estado"));
    _status->setWordWrap(true);
    _status->hide();
    layout->addWidget(_status);

    auto* noteLabel = new QLabel(QStringLiteral("¿Qué intentabas hacer o qué notaste raro? (Opcional)"));
    noteLabel->setWordWrap(true);
    layout->addWidget(noteLabel);
    _note = new QPlainTextEdit;
    _note->setObjectName(QStringLiteral("nota"));
    _note->setPlaceholderText(
        QStringLiteral("Ej. Presioné el botón de cobrar pero no abrió el cajón ni imprimió ticket..."));
    // Three lines of the note's own font plus 16 pixels: with a line spacing of 17 that is 67.
    _note->setFixedHeight(_note->fontMetrics().lineSpacing() * 3 + 16);
    layout->addWidget(_note);

    // Taken once: the list and its count stay as they were at opening, while a report reads the
    // service anew.
    const auto recent = _breadcrumbs.getBreadcrumbs(kTrailItems);
    _trailToggle = new QPushButton(kTrailTitle.arg(recent.size()) + QStringLiteral("  ▾"));
    _trailToggle->setObjectName(QStringLiteral("rastro"));
    _trailToggle->setFlat(true);
    layout->addWidget(_trailToggle);
    _trail = new QListWidget;
    _trail->setObjectName(QStringLiteral("lista_rastro"));
    _trail->setMaximumHeight(180);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(mono.pointSizeF() * 0.85);
    _trail->setFont(mono);
    // Filled back to front, so the last entry returned stands at the top.
    for (auto it = recent.rbegin(); it != recent.rend(); ++it) {
        _trail->addItem(it->toFormattedLine());
    }
    _trail->hide();
    layout->addWidget(_trail);
    // The count is captured by value because `recent` is gone after the constructor. The arrow is
    // chosen after the switch, from the list's new visibility.
    connect(_trailToggle, &QPushButton::clicked, this, [this, count = recent.size()] {
        _trail->setVisible(!_trail->isVisible());
        _trailToggle->setText(kTrailTitle.arg(count) +
                              (_trail->isVisible() ? QStringLiteral("  ▴") : QStringLiteral("  ▾")));
    });

    auto* buttons = new QHBoxLayout;
    _copy = new QPushButton(QStringLiteral("Copiar Rastro"));
    _copy->setObjectName(QStringLiteral("copiar"));
    _send = new QPushButton(QStringLiteral("Enviar Reporte"));
    _send->setObjectName(QStringLiteral("enviar"));
    // Enter presses this button unless another button has the focus or the focused widget uses the
    // key, as the note does for a new line.
    _send->setDefault(true);
    buttons->addWidget(_copy);
    buttons->addWidget(_send);
    layout->addLayout(buttons);
    connect(_copy, &QPushButton::clicked, this, &DiagnosticoSoporteDialog::copiarAlPortapapeles);
    connect(_send, &QPushButton::clicked, this, &DiagnosticoSoporteDialog::enviarASoporte);
}

QString DiagnosticoSoporteDialog::statusMessage() const {
    // isHidden() and not isVisible(): the latter is also false while the dialog itself is not on
    // screen, which would lose a message already set.
    return _status->isHidden() ? QString() : _status->text();
}

// An empty message hides the label, which is how a new send clears the last outcome.
void DiagnosticoSoporteDialog::setStatus(const QString& message, bool isError) {
    _statusIsError = isError;
    _status->setText(message);
    _status->setStyleSheet(isError ? theme::hoja("background:@peligroMaterialFondo; border:1px solid "
                                                 "@peligroMaterialBorde; color:@peligroMaterialTexto; padding:8px;")
                                   : theme::hoja("background:@exitoMaterialFondo; border:1px solid "
                                                 "@exitoMaterialBorde; color:@exitoMaterialTexto; padding:8px;"));
    _status->setVisible(!message.isEmpty());
}

void DiagnosticoSoporteDialog::setSending(bool sending) {
    _copy->setEnabled(!sending);
    _send->setEnabled(!sending);
    _send->setText(sending ? QStringLiteral("Enviando...") : QStringLiteral("Enviar Reporte"));
}

// Everything the worker needs is copied on the GUI thread first, the report and the sender alike.
// The sender can therefore go on after the dialog is destroyed, and its outcome is then dropped.
void DiagnosticoSoporteDialog::enviarASoporte() {
    setSending(true);
    setStatus(QString(), false);
    // Without a `_contexto` function the report simply carries no ids; calling an empty
    // std::function would throw.
    const domain::ReporteDiagnostico reporte =
        buildReporte(_breadcrumbs, _note->toPlainText(), _contexto ? _contexto() : Contexto{});
    QPointer<DiagnosticoSoporteDialog> self(this);
    auto sender = _sender;
    hilosDeLaAplicacion()->start([self, sender, reporte] {
        QString failure;
        bool ok = false;
        // Failures become text here, on the pool thread, and only that text crosses to the GUI
        // thread. KorvelException is caught first so that its own message() is shown and not
        // what().
        try {
            sender(reporte);
            ok = true;
        } catch (const core::KorvelException& error) {
            failure = error.message();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        // Posted to qApp, which lives in the GUI thread and outlasts the dialog, so `self` is
        // tested on the same thread that destroys widgets.
        QMetaObject::invokeMethod(qApp, [self, ok, failure] {
            if (!self) {
                return;
            }
            self->setSending(false);
            if (ok) {
                self->setStatus(QStringLiteral("¡Reporte enviado a soporte con éxito!"), false);
                // Leaves the success message up for 1.5 seconds before closing; with `self` as
                // context the timer does nothing if the dialog is destroyed meanwhile.
                QTimer::singleShot(1500, self, [self] {
                    if (self) {
                        self->accept();
                    }
                });
            } else {
                self->setStatus(
                    QStringLiteral("No se pudo enviar a la nube: %1. Puedes usar \"Copiar Diagnóstico\".").arg(failure),
                    true);
            }
        });
    });
}

void DiagnosticoSoporteDialog::copiarAlPortapapeles() {
    platform::QtClipboard().setText(reportText(_breadcrumbs, _note->toPlainText()));
    setStatus(QStringLiteral("Diagnóstico copiado al portapapeles con éxito"), false);
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), QStringLiteral("Diagnóstico copiado al portapapeles"), this,
                       QRect(), 2000);
}

} // namespace korvel::ui
