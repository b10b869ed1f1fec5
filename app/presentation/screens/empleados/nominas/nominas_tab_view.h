#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/presentation/screens/empleados/nominas/servicios_nominas.h"
#include "app/presentation/widgets/pantalla_lista_consola.h"

#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace korvel::ui {

class EmpleadoNominaItemCard;
class RejillaPintada;
template <typename Item, typename Vista>
class ModeloTarjetas;
struct VistaHistorialNomina;

// The staff screen's payroll tab: the payroll figures, the weekly cut-off, the staff with what each is owed ("Por
// Pagar", a grid of cards from 680 wide, three columns from 1020) and the paid payrolls ("Historial"), with the
// entry to every payroll dialog. It holds no payroll logic: it shows what the state holders hold and rebuilds when
// they notify. F5 and the reload button load everything again.
class NominasTabView : public PantallaListaConsola {
    Q_OBJECT
public:
    NominasTabView(ServiciosNominas servicios, QString idNegocio, bool esAdministrador, QWidget* parent = nullptr);
    ~NominasTabView() override;

    int listaSeleccionada() const { return _lista; }
    const QString& busqueda() const { return _busqueda; }
    const std::vector<domain::Empleado>& empleadosMostrados() const { return _mostrados; }
    int columnas() const { return _columnas; }
    std::vector<EmpleadoNominaItemCard*> tarjetas() const;
    RejillaPintada* historial() const { return _historial; }

    // The reload: settings, payrolls, staff and receivables, side by side (the staff after the accrual).
    void recargar() override;
    void seleccionarLista(int lista);

protected:
    // The first load starts as the tab first shows, before its first layout, and also brings the ledger's groups
    // when none are there yet; the scaffold's later turn has nothing left to load.
    void showEvent(QShowEvent* event) override;
    void alMostrarse() override {}
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* construirResumen();
    QWidget* construirCorte();
    QWidget* construirSegmentos();
    QWidget* construirPorPagar();
    QWidget* construirHistorial();
    void actualizar();
    void actualizarTarjetas();
    void colocarTarjetas(int columnas);
    void ponerColumnas(int columnas);
    void historialTocado(int fila, const QPoint& enTarjeta);
    // Every holder's read; the ledger's groups too when `conGrupos` and none are there yet.
    void cargar(bool conGrupos);
    void programarActualizacion();

    ServiciosNominas _s;
    QString _idNegocio;
    bool _esAdministrador;
    int _lista = 0;
    QString _busqueda;
    bool _cargado = false;
    bool _actualizacionPendiente = false;
    int _columnas = 0;
    std::vector<domain::Empleado> _mostrados;

    QLabel* _pagos = nullptr;
    QLabel* _deudaSemanal = nullptr;
    QLabel* _totalPagado = nullptr;
    QLabel* _conSueldo = nullptr;
    QLabel* _corte = nullptr;
    QLabel* _acumulando = nullptr;
    QPushButton* _bono = nullptr;
    QPushButton* _periodo = nullptr;
    QPushButton* _segPorPagar = nullptr;
    QPushButton* _segHistorial = nullptr;
    QStackedWidget* _paginas = nullptr;
    QLineEdit* _buscar = nullptr;
    QPushButton* _liquidar = nullptr;
    EstadosLista _porPagar;
    QScrollArea* _areaTarjetas = nullptr;
    QWidget* _tarjetas = nullptr;
    QGridLayout* _rejillaTarjetas = nullptr;
    EstadosLista _estadosHistorial;
    RejillaPintada* _historial = nullptr;
    ModeloTarjetas<domain::Nomina, VistaHistorialNomina>* _modeloHistorial = nullptr;
};

} // namespace korvel::ui
