#pragma once

#include "app/data/services/reporte_pdf_service.h"
#include "app/domain/entities/negocio/negocio.h"
#include "app/presentation/screens/reportes/reporte_productos_estado.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QListView;
class QPushButton;
class QStackedLayout;
class QStandardItemModel;

namespace korvel::platform {
class PrintService;
class SalidaDocumentos;
} // namespace korvel::platform

namespace korvel::ui {

class CatalogoProvider;
class DashboardProvider;
class PrintersProvider;
class SocioCalculatorCard;
class SociosProvider;

// What the sheet reads; the business id and business are asked each time they are needed.
struct ReporteProductosServicios {
    std::shared_ptr<DashboardProvider> dashboard;
    std::shared_ptr<SociosProvider> socios;
    std::shared_ptr<CatalogoProvider> catalogo;
    std::shared_ptr<PrintersProvider> printers;
    std::function<std::optional<QString>()> idNegocio;
    std::function<std::optional<domain::Negocio>()> negocio;
    // "Ver / Imprimir PDF formal" and "Compartir por WhatsApp (PDF)" ("Guardar como…").
    std::shared_ptr<platform::PrintService> impresion;
    std::shared_ptr<platform::SalidaDocumentos> documentos;
    // Builds the document on a worker; the real service when empty.
    std::function<data::ReportePdf(data::ReportePdfDatos)> generarPdf;
};

// "Reporte de Ventas y Liquidación a Socios": units and money sold per product over a period and time window,
// with a category filter, a partner's settlement, the thermal tickets and the PDF. Rows are the dashboard's;
// the filters live here for one opening. A centred dialog from 750 pixels wide, a bottom sheet below.
class ReporteProductosSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoDialogo = 750;

    explicit ReporteProductosSheet(ReporteProductosServicios servicios, QWidget* parent = nullptr);

    // Opens the sheet over `contexto`'s window.
    static ReporteProductosSheet* show(QWidget* contexto, ReporteProductosServicios servicios);

    const ReporteProductosEstado& estado() const { return _estado; }
    SocioCalculatorCard* calculadora() const { return _calculadora; }
    QListView* filas() const { return _filas; }
    // The PDF menu's two entries, as chosen: false views or prints, true shares.
    void generarPdf(bool compartir);

    // The sheet's actions, as its controls run them.
    void establecerFiltroRapido(const QString& clave, bool ejecutarConsulta = true);
    void elegirHora(bool esInicio, const QTime& hora);
    void elegirRango(const QDate& desde, const QDate& hasta);
    void resetearHorasDiaCompleto();
    void aplicarFiltro(const QSet<QString>& categorias, const QSet<QString>& excluidos);
    void onSocioSelected(const std::optional<domain::SocioNegocio>& socio);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* construirCabecera();
    QWidget* construirFiltros();
    QWidget* construirPie();
    void consultarReporte();
    std::optional<QString> resolverIdNegocio() const;
    void seleccionarRangoFechas();
    void seleccionarHora(bool esInicio);
    void abrirFiltroAvanzado();
    void abrirDialogoSocio(const std::optional<domain::SocioNegocio>& socio);
    void imprimirTicket(const QString& tipo);
    void entregarPdf(bool compartir, const QString& nombre, const data::ReportePdf& documento, const QString& prefijo);
    void actualizar();
    void actualizarFiltros();

    ReporteProductosServicios _s;
    ReporteProductosEstado _estado;
    bool _iniciado = false;

    QLabel* _subtitulo = nullptr;
    std::vector<std::pair<QString, QPushButton*>> _chipsRapidos;
    QPushButton* _chipCalendario = nullptr;
    QPushButton* _chipDe = nullptr;
    QPushButton* _chipA = nullptr;
    QPushButton* _todoElDia = nullptr;
    QStackedLayout* _cuerpo = nullptr;
    QLabel* _error = nullptr;
    SocioCalculatorCard* _calculadora = nullptr;
    QWidget* _vacio = nullptr;
    QLabel* _encabezadoFilas = nullptr;
    QLabel* _totalUnidades = nullptr;
    QListView* _filas = nullptr;
    QStandardItemModel* _modeloFilas = nullptr;
    // The tickets' discounts and charges, below the products and not one of them.
    QWidget* _filaAjuste = nullptr;
    QLabel* _etiquetaAjuste = nullptr;
    QLabel* _montoAjuste = nullptr;
    QPushButton* _ticket = nullptr;
    QPushButton* _pdf = nullptr;
};

} // namespace korvel::ui
