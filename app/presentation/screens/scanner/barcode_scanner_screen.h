#pragma once

#include "app/presentation/screens/scanner/escaner_camara.h"
#include "app/presentation/screens/scanner/scan_gate.h"

#include <QElapsedTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {

struct ScanOptions {
    bool isQr = false; // QR codes only instead of every barcode format
    std::optional<QString> title;
    std::optional<QString> instruction;
    bool allowManualEntry = false;
    std::optional<int> manualCodeLength; // the exact number of digits a typed code must have
};

// A full-window page that returns one code read by the camera or typed by hand. It starts in manual mode
// when typing is allowed, else in camera mode; camera mode switches to manual mode one way only.
class BarcodeScannerScreen : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeScannerScreen(const ScanOptions& options, QWidget* parent = nullptr);
    ~BarcodeScannerScreen() override;

    // Opens the page over `parent`'s window and waits for its code; nothing when the user leaves it. Without
    // manual entry and without a camera the page does not open: a snack bar says why.
    static std::optional<QString> scan(QWidget* parent, const ScanOptions& options);
    // `scan` with the default options: what the product form's scan buttons open.
    static std::optional<QString> scanCode(QWidget* parent) { return scan(parent, ScanOptions{}); }
    static bool cameraAvailable();

    bool manualMode() const { return _manualMode; }
    QString titleText() const;

    // Decodes one camera frame; returns true when it gave a code and the page closed with it.
    bool handleFrame(const QImage& frame);

    void switchToManualMode();
    void submitManual();

signals:
    void completed(const QString& code);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildManualPage();
    QWidget* buildCameraPage();
    QWidget* buildAppBar(const QString& title, bool dark);
    void startCamera();
    void stopCamera();
    void toggleTorch();
    void switchCamera();
    void updateTorchIcon();
    void onCode(const QString& code);
    void finishWith(const QString& code);
    void setError(const QString& error);

    ScanOptions _options;
    ScanGate _gate;
    QElapsedTimer _clock;
    bool _manualMode;
    bool _finished = false;
    bool _torchOn = false;

    QStackedWidget* _pages = nullptr;
    QWidget* _cameraPage = nullptr;
    QWidget* _manualPage = nullptr;
    QLineEdit* _field = nullptr;
    QLabel* _error = nullptr;
    QToolButton* _torch = nullptr;

    // The camera's live preview (optional library); none without a camera.
    std::unique_ptr<escaner::Vista> _camera;
    QGridLayout* _stage = nullptr;
};

} // namespace korvel::ui
