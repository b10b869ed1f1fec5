/*
 * Runs a one-shot page that ends with either a code or a cancellation. Camera reads reach onCode
 * through a callback and still images enter through handleFrame; both pass the gate, while typed
 * text goes through submitManual and its length check instead. These paths stop the camera and
 * then meet in finishWith, which sets the finished flag and emits the result. The static scan
 * wraps the page in a modal dialog and turns its two signals into a return value. Manual mode and
 * the finished flag are shared by the paths, so late camera reads are dropped.
 */
#include "app/presentation/screens/scanner/barcode_scanner_screen.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {
constexpr int kCardMaxWidth = 480;
constexpr int kButtonMaxWidth = 400;

// The hint follows the same option that submitManual enforces: a length of 6 asks for 6 digits, no
// length asks for just a code.
QString hintText(const std::optional<int>& length) {
    if (!length) {
        return QStringLiteral("Ingresa el código para vincular el acceso.");
    }
    return QStringLiteral("Ingresa los %1 dígitos mostrados debajo del QR en el dispositivo del administrador.")
        .arg(*length);
}

QString lengthError(const std::optional<int>& length) {
    if (!length) {
        return QStringLiteral("Ingresa un código válido para continuar.");
    }
    return QStringLiteral("Ingresa los %1 dígitos del código de vinculación.").arg(*length);
}
} // namespace

BarcodeScannerScreen::BarcodeScannerScreen(const ScanOptions& options, QWidget* parent)
    : QWidget(parent), _options(options), _manualMode(options.allowManualEntry) {
    setObjectName(QStringLiteral("BarcodeScannerScreen"));
    // The gate is given times in milliseconds from this clock, so the clock has to run before the
    // first reading is taken.
    _clock.start();
    _gate.restart(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget(this);
    layout->addWidget(_pages);
    // Only the starting page is built. In manual mode the torch button, the stage and the camera
    // stay null, and in camera mode the field and error label do, which is why the methods below
    // test for null.
    if (_manualMode) {
        _manualPage = buildManualPage();
        _pages->addWidget(_manualPage);
    } else {
        _cameraPage = buildCameraPage();
        _pages->addWidget(_cameraPage);
        // The camera page must exist first, because the preview is placed in the grid that
        // buildCameraPage stores in _stage.
        startCamera();
    }
}

// The camera is told to stop here, while its preview is still alive: Qt deletes child widgets
// later, in the base class destructor.
BarcodeScannerScreen::~BarcodeScannerScreen() {
    stopCamera();
}

// The count is also 0 when the optional scanner module cannot be used, so that case reads as
// having no camera.
bool BarcodeScannerScreen::cameraAvailable() {
    return escaner::camaras() > 0;
}

std::optional<QString> BarcodeScannerScreen::scan(QWidget* parent, const ScanOptions& options) {
    if (!options.allowManualEntry && !cameraAvailable()) {
        SnackBar::show(parent, QStringLiteral("El escáner de cámara no está disponible en escritorio. Usa el lector "
                                              "remoto desde el teléfono o escribe el código."));
        return std::nullopt;
    }
    // The dialog lives on the stack and owns the screen through the parent link, so both are gone
    // when scan returns. With a null parent it opens as an independent window.
    QDialog page(parent != nullptr ? parent->window() : nullptr);
    page.setObjectName(QStringLiteral("BarcodeScannerPage"));
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new BarcodeScannerScreen(options, &page);
    layout->addWidget(screen);
    std::optional<QString> result;
    // Capturing the local result by reference works because exec blocks until the dialog closes.
    // The code is stored before accept; a reject leaves the result empty.
    connect(screen, &BarcodeScannerScreen::completed, &page, [&page, &result](const QString& code) {
        result = code;
        page.accept();
    });
    connect(screen, &BarcodeScannerScreen::cancelled, &page, &QDialog::reject);
    if (page.parentWidget() != nullptr) {
        page.resize(page.parentWidget()->size());
    }
    page.exec();
    return result;
}

// Builds the bar without a parent; the page layout that receives it takes ownership. The camera
// page later appends its own buttons to the same row.
QWidget* BarcodeScannerScreen::buildAppBar(const QString& title, bool dark) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("scannerAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The background rule names the bar's object so that it does not spread to the child widgets,
    // while the label colour is meant to reach the title.
    bar->setStyleSheet(
        dark ? theme::hoja("QWidget#scannerAppBar { background: @sombra; } QLabel { color: @textoInverso; }")
             : theme::hoja("QWidget#scannerAppBar { background: @superficie; } QLabel { color: %1; }")
                   .arg(core::brand::text.name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 8, 8);
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("back"));
    back->setIcon(
        core::MaterialIcon("arrow_back").icon(24, dark ? theme::color(theme::Rol::textoInverso) : core::brand::text));
    back->setToolTip(QStringLiteral("Volver"));
    back->setAutoRaise(true);
    // Stopping first drops the read callback, so no code can arrive from the camera once the
    // cancellation is announced.
    connect(back, &QToolButton::clicked, this, [this] {
        stopCamera();
        emit cancelled();
    });
    auto* label = new QLabel(title);
    label->setObjectName(QStringLiteral("title"));
    label->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    row->addWidget(back);
    // The title takes the spare width, which pushes buttons added after it to the far edge.
    row->addWidget(label, 1);
    return bar;
}

QWidget* BarcodeScannerScreen::buildManualPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("manualPage"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(theme::hoja("QWidget#manualPage { background: @superficieApagada; }"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildAppBar(QStringLiteral("Código de vinculación"), false));

    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("manualCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(theme::hoja("QWidget#manualCard { background: @superficie; border-radius: 16px; }"));
    card->setMaximumWidth(kCardMaxWidth);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto* icon = new QLabel;
    icon->setPixmap(core::MaterialIcon("keyboard").pixmap(40, core::brand::primary, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    auto* heading = new QLabel(QStringLiteral("Código de vinculación manual"));
    heading->setObjectName(QStringLiteral("heading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    auto* hint = new QLabel(hintText(_options.manualCodeLength));
    hint->setObjectName(QStringLiteral("hint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);

    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("codeField"));
    _field->setAlignment(Qt::AlignCenter);
    QFont big = _field->font();
    big.setPointSize(28);
    big.setWeight(QFont::ExtraBold);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    _field->setFont(big);
    // The field blocks non-digits and surplus characters but accepts an incomplete code. With a
    // length of 6, "1234" is still acceptable input, so Enter emits returnPressed and submitManual
    // can show the error.
    if (const auto length = _options.manualCodeLength) {
        _field->setMaxLength(*length);
        _field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), _field));
        _field->setInputMethodHints(Qt::ImhDigitsOnly);
        _field->setPlaceholderText(*length == 6 ? QStringLiteral("000000") : QStringLiteral("Código"));
    } else {
        _field->setPlaceholderText(QStringLiteral("Código"));
    }
    // textEdited fires for the user's changes only, so an error disappears as soon as the user
    // starts correcting the code.
    connect(_field, &QLineEdit::textEdited, this, [this] { setError({}); });
    connect(_field, &QLineEdit::returnPressed, this, &BarcodeScannerScreen::submitManual);

    _error = new QLabel;
    _error->setObjectName(QStringLiteral("error"));
    _error->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::danger.name()));
    _error->setWordWrap(true);
    _error->hide();

    auto* submit = new QPushButton(QStringLiteral("Vincular acceso"));
    submit->setObjectName(QStringLiteral("submit"));
    submit->setMaximumWidth(kButtonMaxWidth);
    // In a dialog an auto-default button is also clicked by Enter, which would submit a second
    // time on top of the field's returnPressed.
    submit->setAutoDefault(false);
    connect(submit, &QPushButton::clicked, this, &BarcodeScannerScreen::submitManual);

    column->addWidget(icon);
    column->addWidget(heading);
    column->addWidget(hint);
    column->addWidget(_field);
    column->addWidget(_error);
    column->addWidget(submit);

    layout->addStretch(1);
    layout->addWidget(card, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

QWidget* BarcodeScannerScreen::buildCameraPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cameraPage"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(theme::hoja("QWidget#cameraPage { background: @sombra; }"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* appBar = buildAppBar(titleText(), true);
    _torch = new QToolButton;
    _torch->setObjectName(QStringLiteral("torch"));
    _torch->setToolTip(QStringLiteral("Linterna"));
    _torch->setAutoRaise(true);
    connect(_torch, &QToolButton::clicked, this, &BarcodeScannerScreen::toggleTorch);
    auto* switcher = new QToolButton;
    switcher->setObjectName(QStringLiteral("switchCamera"));
    switcher->setToolTip(QStringLiteral("Cambiar cámara"));
    switcher->setIcon(core::MaterialIcon("cameraswitch").icon(24, theme::color(theme::Rol::textoInverso)));
    switcher->setAutoRaise(true);
    connect(switcher, &QToolButton::clicked, this, &BarcodeScannerScreen::switchCamera);
    appBar->layout()->addWidget(_torch);
    appBar->layout()->addWidget(switcher);
    layout->addWidget(appBar);

    auto* stage = new QWidget;
    auto* grid = new QGridLayout(stage);
    grid->setContentsMargins(0, 0, 0, 0);
    // Kept so that startCamera can add the preview later to the same cell as the scan frame.
    _stage = grid;
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("scanFrame"));
    frame->setAttribute(Qt::WA_StyledBackground);
    // Clicks over the frame pass through to whatever lies beneath it.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The outline matches the shape of the code: a 260 by 260 square for QR, a wide 280 by 150 box
    // otherwise. It is only a guide; its size is not passed to the decoder.
    const QSize frameSize = _options.isQr ? QSize(260, 260) : QSize(280, 150);
    frame->setFixedSize(frameSize);
    frame->setStyleSheet(QStringLiteral("QWidget#scanFrame { border: 2.5px solid %1; border-radius: %2px; }")
                             .arg(core::brand::primaryLight.name())
                             .arg(_options.isQr ? 20 : 12));
    grid->addWidget(frame, 0, 0, Qt::AlignCenter);
    layout->addWidget(stage, 1);

    auto* bottom = new QVBoxLayout;
    bottom->setContentsMargins(24, 0, 24, 28);
    bottom->setSpacing(12);
    auto* instruction = new QLabel(_options.instruction.value_or(
        _options.isQr ? QStringLiteral("Alinea el código QR dentro del recuadro")
                      : QStringLiteral("Alinea el código de barras dentro del recuadro")));
    instruction->setObjectName(QStringLiteral("instruction"));
    instruction->setAlignment(Qt::AlignCenter);
    instruction->setWordWrap(true);
    instruction->setStyleSheet(theme::hoja("background: @sombra(180); color: @textoInverso; border-radius: 18px;"
                                           " padding: 10px 16px;"));
    bottom->addWidget(instruction);
    if (_options.allowManualEntry) {
        auto* manual = new QPushButton(QStringLiteral("Ingresar código manual"));
        manual->setObjectName(QStringLiteral("manualEntry"));
        manual->setStyleSheet(theme::hoja("background: @superficie; color: %1;").arg(core::brand::text.name()));
        connect(manual, &QPushButton::clicked, this, &BarcodeScannerScreen::switchToManualMode);
        bottom->addWidget(manual);
    }
    layout->addLayout(bottom);
    // No camera is open yet at this point, so the icon starts as off.
    updateTorchIcon();
    return page;
}

// Manual mode has a fixed title that ignores the caller's; otherwise the caller's title wins over
// the default for the code type.
QString BarcodeScannerScreen::titleText() const {
    if (_manualMode) {
        return QStringLiteral("Código de vinculación");
    }
    return _options.title.value_or(_options.isQr ? QStringLiteral("Escanear Código QR")
                                                 : QStringLiteral("Escanear Código"));
}

// Opens the live preview inside the stage. If none can be opened the page stays up without a
// picture, and the camera actions do nothing.
void BarcodeScannerScreen::startCamera() {
    QWidget* stage = _stage != nullptr ? _stage->parentWidget() : nullptr;
    // The callback holds a guarded pointer, which turns null when the screen is destroyed, so a
    // late read is ignored.
    QPointer<BarcodeScannerScreen> self(this);
    _camera = escaner::Vista::abrir(stage, _options.isQr, [self](const QString& code) {
        if (self) {
            self->onCode(code);
        }
    });
    if (_camera == nullptr) {
        return;
    }
    // Under the scan frame, which the grid lays over it.
    _stage->addWidget(_camera->widget(), 0, 0);
    _camera->widget()->lower();
    // The gate starts again from the moment the preview is in place, not from when the page was
    // created.
    _gate.restart(_clock.elapsed());
}

// May be called repeatedly, as the closing paths and the destructor do: the camera object is kept
// and simply told to stop again.
void BarcodeScannerScreen::stopCamera() {
    if (_camera != nullptr) {
        _camera->detener();
    }
}

void BarcodeScannerScreen::toggleTorch() {
    if (_camera == nullptr) {
        return;
    }
    // The state comes from the camera's answer rather than from flipping the flag, so a torch that
    // reports 0 is shown as off.
    _torchOn = _camera->alternarLinterna();
    updateTorchIcon();
}

void BarcodeScannerScreen::updateTorchIcon() {
    if (_torch == nullptr) {
        return;
    }
    const bool on = _camera != nullptr && _torchOn;
    _torch->setIcon((on ? core::MaterialIcon("flash_on") : core::MaterialIcon("flash_off"))
                        .icon(24, theme::color(theme::Rol::textoInverso)));
    // The state is also published as a dynamic property, readable without comparing icons.
    _torch->setProperty("torchOn", on);
}

void BarcodeScannerScreen::switchCamera() {
    // The gate restarts before the switch, so reads that follow are judged afresh.
    _gate.restart(_clock.elapsed());
    if (_camera != nullptr) {
        _camera->cambiarCamara();
    }
}

// Receives codes from the live preview. The mode checks come first, so the gate does not see reads
// that arrive after the page has finished or moved to typing.
void BarcodeScannerScreen::onCode(const QString& code) {
    if (_finished || _manualMode || !_gate.accept(code, _clock.elapsed())) {
        return;
    }
    stopCamera();
    finishWith(code);
}

bool BarcodeScannerScreen::handleFrame(const QImage& frame) {
    if (_finished || _manualMode) {
        return false;
    }
    // The still image goes through the same optional module as the preview. Without that module
    // there is no code and the result is false.
    const auto code = escaner::decodificar(frame, _options.isQr);
    if (!code || !_gate.accept(*code, _clock.elapsed())) {
        return false;
    }
    stopCamera();
    finishWith(*code);
    return true;
}

void BarcodeScannerScreen::switchToManualMode() {
    if (_manualMode) {
        return;
    }
    // Set before the camera stops, so that a read arriving during the change is already refused by
    // onCode.
    _manualMode = true;
    stopCamera();
    _manualPage = buildManualPage();
    _pages->addWidget(_manualPage);
    _pages->setCurrentWidget(_manualPage);
    // The page has just been built, so the error label and field exist from here on.
    setError({});
    _field->setFocus();
}

void BarcodeScannerScreen::submitManual() {
    if (_field == nullptr || _finished) {
        return;
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Inner blanks go too, so without a fixed length "AB 12" is submitted as "AB12".
    const QString code = _field->text().trimmed().remove(blanks);
    const auto& length = _options.manualCodeLength;
    // The length is compared after the blanks are removed. For a required 6, five digits show the
    // error and leave the page open.
    if (code.isEmpty() || (length && code.size() != *length)) {
        setError(lengthError(length));
        return;
    }
    stopCamera();
    finishWith(code);
}

// Callers check _finished themselves. It is set before the signal because listeners may run at
// once and close the page, and anything they trigger must already see it as finished.
void BarcodeScannerScreen::finishWith(const QString& code) {
    _finished = true;
    emit completed(code);
}

// Empty text hides the label so that it takes no room in the card. Before the manual page exists
// there is nothing to update.
void BarcodeScannerScreen::setError(const QString& error) {
    if (_error == nullptr) {
        return;
    }
    _error->setText(error);
    _error->setVisible(!error.isEmpty());
}

// Escape is handled here and not passed on, so the camera stops before the dialog closes through
// the cancelled signal.
void BarcodeScannerScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        stopCamera();
        emit cancelled();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Lets the user type at once in manual mode; in camera mode there is no field to focus.
void BarcodeScannerScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_field != nullptr) {
        _field->setFocus();
    }
}

} // namespace korvel::ui
