#pragma once

#include <QWidget>

#include <memory>

class QPushButton;
class QToolButton;

namespace korvel::core {
class BiometricReaderService;
}

namespace korvel::ui {

class FlowLayout;
class IndicadorLectorBiometrico;

// The attendance tab's control bar: the week navigator, the Matrix/Gantt switch, the reader chip and the rules,
// import and time clock buttons. From 750 wide one wrapping flow; below, the navigator and the switch on one row
// and the chip and buttons in a flow under it.
class BarraControlAsistencias : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoUnaLinea = 750;

    explicit BarraControlAsistencias(std::shared_ptr<core::BiometricReaderService> lector, QWidget* parent = nullptr);

    void setSemana(const QString& texto);
    void setVistaGantt(bool gantt);
    bool modoAncho() const { return _modoAncho; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;

signals:
    void semanaAnterior();
    void semanaSiguiente();
    void semanaActual();
    void vistaElegida(bool gantt);
    void reglas();
    void importar();
    void reloj();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void colocar(bool ancho);

    bool _modoAncho = true;
    QWidget* _navegador = nullptr;
    QWidget* _selector = nullptr;
    IndicadorLectorBiometrico* _chip = nullptr;
    QPushButton* _semana = nullptr;
    QPushButton* _matriz = nullptr;
    QPushButton* _gantt = nullptr;
    QPushButton* _reglas = nullptr;
    QPushButton* _importar = nullptr;
    QPushButton* _reloj = nullptr;
    QWidget* _ancho = nullptr;
    FlowLayout* _flujoAncho = nullptr;
    QWidget* _estrecho = nullptr;
    QWidget* _filaEstrecha = nullptr;
    FlowLayout* _flujoEstrecho = nullptr;
};

} // namespace korvel::ui
