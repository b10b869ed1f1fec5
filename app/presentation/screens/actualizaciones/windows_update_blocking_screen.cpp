/*
 * Builds the whole update page once in the constructor and from then on only rewrites it.
 * refresh() reads the provider and sets the texts, styles and visibility that depend on it, and it
 * runs once at construction and again on each changed signal. The buttons call the provider's
 * slots directly and touch no widget, so a click shows on the page only through the next changed
 * signal. Progress, versions, notes and error text are read anew from the provider on each pass.
 */
#include "app/presentation/screens/actualizaciones/windows_update_blocking_screen.h"

#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/auto_updater_provider.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

namespace {

const QString kAccent = theme::css(theme::Rol::turquesaVerde);
const QString kAmber = theme::css(theme::Rol::avisoCalidoTexto);

// Widgets made here usually have no parent yet; the layout they are added to hands them to its
// widget, which then owns them. Word wrap is on because several texts, such as the notes and the
// error, come from the provider at any length.
QLabel* named(const QString& name, QWidget* parent = nullptr) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

WindowsUpdateBlockingScreen::WindowsUpdateBlockingScreen(AutoUpdaterProvider& provider, QWidget* parent)
    : QWidget(parent), _provider(provider) {
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* page = new QWidget;
    scroll->setWidget(page);
    auto* centre = new QHBoxLayout(page);
    auto* card = new QFrame;
    card->setMaximumWidth(540);
    card->setFrameShape(QFrame::StyledPanel);
    // With an alignment the card keeps its preferred size in the middle of the page instead of
    // being stretched to fill it, up to the 540 pixel limit.
    centre->addWidget(card, 0, Qt::AlignCenter);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(12);

    _badge = named(QStringLiteral("insignia"));
    _badge->setAlignment(Qt::AlignCenter);
    _badge->setStyleSheet(QStringLiteral("font-size: 32px;"));
    layout->addWidget(_badge);
    _title = named(QStringLiteral("titulo"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    layout->addWidget(_title);
    _text = named(QStringLiteral("texto"));
    _text->setAlignment(Qt::AlignCenter);
    layout->addWidget(_text);
    _previous = named(QStringLiteral("resultado_anterior"));
    // Two substitutions happen in turn: hoja() deals with the @ names and leaves %1 in place for
    // arg().
    _previous->setStyleSheet(
        theme::hoja("background:@avisoCalidoFondo; border:1px solid @avisoCalidoBorde; color:%1; padding:8px;")
            .arg(kAmber));
    layout->addWidget(_previous);

    auto* versions = new QHBoxLayout;
    auto* current = new QVBoxLayout;
    current->addWidget(new QLabel(QStringLiteral("Versión actual")));
    _currentVersion = named(QStringLiteral("version_actual"));
    current->addWidget(_currentVersion);
    auto* next = new QVBoxLayout;
    next->addWidget(new QLabel(QStringLiteral("Nueva versión")));
    _newVersion = named(QStringLiteral("version_nueva"));
    _newVersion->setStyleSheet(QStringLiteral("color:%1; font-weight:700;").arg(kAccent));
    next->addWidget(_newVersion);
    versions->addLayout(current);
    versions->addWidget(new QLabel(QStringLiteral("→")), 0, Qt::AlignCenter);
    versions->addLayout(next);
    layout->addLayout(versions);

    _notesBox = new QFrame;
    auto* notesLayout = new QVBoxLayout(_notesBox);
    notesLayout->addWidget(new QLabel(QStringLiteral("Novedades de esta versión:")));
    _notes = named(QStringLiteral("notas"));
    notesLayout->addWidget(_notes);
    layout->addWidget(_notesBox);

    _progressBox = new QWidget;
    auto* progress = new QVBoxLayout(_progressBox);
    progress->setContentsMargins(0, 0, 0, 0);
    auto* stepRow = new QHBoxLayout;
    _step = named(QStringLiteral("paso"));
    _percent = named(QStringLiteral("porcentaje"));
    stepRow->addWidget(_step, 1);
    stepRow->addWidget(_percent);
    progress->addLayout(stepRow);
    _bar = new QProgressBar;
    _bar->setTextVisible(false);
    progress->addWidget(_bar);
    _megabytes = named(QStringLiteral("megabytes"));
    _megabytes->setAlignment(Qt::AlignRight);
    progress->addWidget(_megabytes);
    layout->addWidget(_progressBox);

    _main = new QPushButton;
    _main->setObjectName(QStringLiteral("actualizar"));
    _main->setStyleSheet(
        theme::hoja("background:%1; color:@textoInverso; padding:10px; font-weight:600;").arg(kAccent));
    layout->addWidget(_main);
    _skip = new QPushButton;
    _skip->setObjectName(QStringLiteral("omitir"));
    _skip->setFlat(true);
    layout->addWidget(_skip);
    _cancel = new QPushButton(QStringLiteral("Cancelar Descarga"));
    _cancel->setObjectName(QStringLiteral("cancelar"));
    _cancel->setFlat(true);
    layout->addWidget(_cancel);

    // The main button serves both the first attempt and the retry after an error: refresh()
    // changes its caption, never its slot.
    connect(_main, &QPushButton::clicked, &_provider, &AutoUpdaterProvider::startDownloadAndInstall);
    connect(_skip, &QPushButton::clicked, &_provider, &AutoUpdaterProvider::dismissOptional);
    connect(_cancel, &QPushButton::clicked, &_provider, &AutoUpdaterProvider::cancelDownload);
    connect(&_provider, &AutoUpdaterProvider::changed, this, &WindowsUpdateBlockingScreen::refresh);
    // Must stay last: refresh() dereferences the widget members without a null check, so each has
    // to exist by now. It also gives the empty labels and uncaptioned buttons their first text.
    refresh();
}

// Every property that depends on the status is set on every pass, never only on a change, so no
// value from an earlier status can linger. A new widget that varies with the status needs the same
// treatment.
void WindowsUpdateBlockingScreen::refresh() {
    const UpdaterStatus status = _provider.status();
    const bool downloading = status == UpdaterStatus::Downloading;
    const bool installing = status == UpdaterStatus::Installing;
    const bool error = status == UpdaterStatus::Error;
    // Leaving the page is possible when the update is optional, or when it is mandatory but the
    // provider allows a postponement. Mandatory with skipAllowed() false is the one combination
    // that hides both the skip and the cancel button.
    const bool canSkip = !_provider.isMandatory() || _provider.skipAllowed();

    // The three flags come from one status, so at most one is true; with none set, the page shows
    // the offer of a new version.
    _badge->setText(error                         ? QStringLiteral("⚠")
                    : (downloading || installing) ? QStringLiteral("⚙")
                                                  : QStringLiteral("⟳"));
    _badge->setStyleSheet(QStringLiteral("font-size: 32px; color:%1;").arg(error ? kAmber : kAccent));
    _title->setText(error         ? QStringLiteral("Error de Actualización")
                    : installing  ? QStringLiteral("Instalando y Reiniciando")
                    : downloading ? QStringLiteral("Descargando Actualización")
                                  : QStringLiteral("Nueva Versión Disponible"));
    _text->setText(
        error ? _provider.errorText().value_or(QStringLiteral("Ocurrió un error al procesar la actualización."))
              : QStringLiteral("Hay una nueva versión de Korvel Quillmar lista para instalarse con mejoras de "
                               "estabilidad y rendimiento."));
    // The outcome of an earlier attempt is independent of the current status, so it can appear
    // beside an offer, a download or an error.
    _previous->setText(_provider.previousResultMessage().value_or(QString()));
    _previous->setVisible(_provider.previousResultMessage().has_value());

    const auto& latest = _provider.latestVersion();
    _currentVersion->setText(_provider.currentVersion().isEmpty() ? QStringLiteral("Actual")
                                                                  : QStringLiteral("v") + _provider.currentVersion());
    // latest may be empty, so it is tested before each dereference. A version of 2.4.0 shows as
    // v2.4.0, and without one a plain word stands in.
    _newVersion->setText(latest ? QStringLiteral("v") + latest->version : QStringLiteral("Nueva"));
    // Trimming comes before the emptiness test, so notes made only of spaces or line breaks hide
    // the whole box rather than leave a heading over nothing.
    const QString notes = latest ? latest->notasVersion.value_or(QString()).trimmed() : QString();
    _notes->setText(notes);
    _notesBox->setVisible(!notes.isEmpty());

    _progressBox->setVisible(downloading || installing);
    _step->setText(_provider.statusMessage());
    // The figure is rounded down, so 100% cannot appear before progress reaches 1: 0.996 gives
    // 99%. While installing, the provider's progress is ignored and the text is fixed.
    _percent->setText(installing ? QStringLiteral("100%")
                                 : QString::number(static_cast<int>(std::floor(_provider.progress() * 100))) +
                                       QLatin1Char('%'));
    // A range of 0 to 0 turns QProgressBar into a busy indicator, as installing has no measurable
    // progress here. The other branch must set the range again, or a retry after a failed install
    // would keep the busy look.
    if (installing) {
        _bar->setRange(0, 0);
    } else {
        _bar->setRange(0, 1000);
        // Thousandths make the bar move more finely than the label: a progress of 0.4567 puts it
        // at 456 while the text reads 45%.
        _bar->setValue(static_cast<int>(_provider.progress() * 1000));
    }
    _megabytes->setText(_provider.downloadedMbText());
    _megabytes->setVisible(downloading);

    // Hidden while work is under way, so a second download cannot be started from this page.
    _main->setVisible(!downloading && !installing);
    _main->setText(error ? QStringLiteral("Reintentar Actualización") : QStringLiteral("Actualizar e Instalar Ahora"));
    _skip->setVisible(!downloading && !installing && canSkip);
    // skipAllowed() decides the wording even when the update is also optional. Both captions lead
    // to the same dismissOptional slot.
    _skip->setText(_provider.skipAllowed() ? QStringLiteral("Continuar al POS (Actualizar al cerrar turno)")
                                           : QStringLiteral("Recordar más tarde"));
    _skip->setStyleSheet(_provider.skipAllowed() ? QStringLiteral("color:%1;").arg(kAccent) : QString());
    // A mandatory download that may not be postponed cannot be cancelled here, and during the
    // install none of the three buttons is visible.
    _cancel->setVisible(downloading && canSkip);
}

} // namespace korvel::ui
