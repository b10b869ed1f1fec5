#pragma once

#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace korvel::ui {

// What this device is (a kitchen display, a kiosk, a cash desk or a mobile terminal without a fixed station),
// from the station pinned to it in the printers holder, with the buttons to open the pinned station's screen
// or release the pin. The station tabs place it on top, each with the hint shown while nothing is pinned.
class EstacionDispositivoBanner : public QFrame {
    Q_OBJECT
public:
    static inline const QString kPistaCocinas = QStringLiteral(
        "Para convertir esta tablet en pantalla KDS de una cocina (sin crear empleados cocineros), toca \"Usar como "
        "KDS en este equipo\" en la cocina deseada.");
    static inline const QString kPistaCajas = QStringLiteral(
        "Toca \"Usar en este equipo\" en cualquier caja para que esta PC/tablet imprima tickets ahí sin importar qué "
        "Admin o cajero inicie sesión.");
    static inline const QString kPistaAutoservicio = QStringLiteral(
        "Crea tablets de Autoservicio (generales en entrada o asignadas a una mesa) sin depender de empleados, y "
        "vincula este equipo con \"Usar en este equipo\".");

    enum class Variante {
        kds,
        autoservicio,
        caja,
        terminalMovil
    };

    EstacionDispositivoBanner(ImpresorasServicios servicios, QString pista, QWidget* parent = nullptr);

    Variante variante() const { return _variante; }
    QString titulo() const;
    QString descripcion() const;
    QPushButton* botonAutoservicio() const { return _abrirAutoservicio; }
    QPushButton* botonKds() const { return _abrirKds; }
    QPushButton* botonLiberar() const { return _liberar; }

private:
    void actualizar();
    void abrirAutoservicio();
    void abrirKds();
    void liberar();

    ImpresorasServicios _s;
    QString _pista;
    Variante _variante = Variante::terminalMovil;
    QLabel* _icono = nullptr;
    QLabel* _titulo = nullptr;
    QLabel* _descripcion = nullptr;
    QPushButton* _abrirAutoservicio = nullptr;
    QPushButton* _abrirKds = nullptr;
    QPushButton* _liberar = nullptr;
};

} // namespace korvel::ui
