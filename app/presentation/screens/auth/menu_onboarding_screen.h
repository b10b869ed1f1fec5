#pragma once

#include "app/core/utils/temporizador.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace korvel::data {
class MenuImportador;
}
namespace korvel::platform {
class ImagePicker;
}

namespace korvel::ui {

class MenuOnboardingProvider;
class MenuReviewStep;

// What the menu onboarding screen uses of the application.
struct MenuOnboardingServicios {
    std::shared_ptr<MenuOnboardingProvider> provider;
    std::shared_ptr<platform::ImagePicker> picker;
    std::shared_ptr<data::MenuImportador> importador;
    // The signed-in profile's business, empty when there is none.
    std::function<QString()> idNegocio;
    // Blocking: marks the business as onboarded (the skip).
    std::function<void(const QString&)> marcarOnboarding;
    std::function<QFuture<void>(const QString&)> recargarNegocio;
    std::function<QFuture<void>(const QString&)> recargarCatalogo;
    core::FabricaTemporizadores temporizadores;
};

// The first screen of a newly approved business's administrator: welcome, upload of menu photos or a PDF,
// the loader while the menu is read, and the review. It leaves when the catalogue is created or the import
// is skipped (both mark the business onboarded and reload it, and the access guard routes on). A failed save
// comes back to the review with the edits kept; a failed reading to the upload with the files kept.
class MenuOnboardingScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoAmplio = 750;
    static constexpr std::chrono::seconds kIntervaloLoader{3};
    static const QStringList& textosLoader();

    explicit MenuOnboardingScreen(MenuOnboardingServicios servicios, QWidget* parent = nullptr);
    ~MenuOnboardingScreen() override;

    int step() const { return _step; }
    int loaderTextIndex() const { return _loaderTextIndex; }
    bool loaderActivo() const;
    bool wide() const { return width() >= kAnchoAmplio; }
    MenuReviewStep* review() const { return _review; }
    // The picker the photo card opens (tests hand in a recording one).
    void setPicker(std::shared_ptr<platform::ImagePicker> picker) { _servicios.picker = std::move(picker); }
    QPushButton* botonProcesar() const { return _procesar; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _buildBienvenida();
    QWidget* _buildCargaArchivos();
    QWidget* _buildLoaderProcesamiento();
    QWidget* _buildCargarFotoCard();
    QWidget* _buildCargarPdfCard();
    void actualizarPreview();
    void aplicarAncho();
    void irA(int step);
    void sincronizar();
    void _startLoaderTimer();
    void detenerLoader();
    void elegirFotos();
    void _omitirOnboarding();
    void _guardarTodoElCatalogo();
    void aviso(const QString& texto, bool exito);

    MenuOnboardingServicios _servicios;
    int _step = 0;
    int _loaderTextIndex = 0;
    bool _guardando = false;
    std::unique_ptr<core::Temporizador> _loaderTimer;
    QStackedWidget* _pasos;
    QBoxLayout* _tarjetas = nullptr;
    QWidget* _preview = nullptr;
    QHBoxLayout* _previewCapa = nullptr;
    QPushButton* _procesar = nullptr;
    QPushButton* _comenzar = nullptr;
    QLabel* _loaderTexto = nullptr;
    MenuReviewStep* _review = nullptr;
};

} // namespace korvel::ui
