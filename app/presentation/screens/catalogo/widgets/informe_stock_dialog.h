#pragma once

#include "app/data/services/stock_report_pdf_service.h"
#include "app/presentation/screens/catalogo/widgets/informe_stock_lineas.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace korvel::platform {
class PrintService;
class SalidaDocumentos;
} // namespace korvel::platform

namespace korvel::ui {

class CatalogoProvider;
class FilaInterruptor;

struct InformeStockServicios {
    std::shared_ptr<CatalogoProvider> catalogo;
    // The branch's name, else the signed-in person's, else "Mi Negocio".
    std::function<QString()> nombreNegocio;
    // The signed-in person's name, else "Cajero".
    std::function<QString()> generadoPor;
    std::shared_ptr<platform::PrintService> impresion;
    std::shared_ptr<platform::SalidaDocumentos> documentos;
};

// "Resurtido de Stock (PDF)": how many products, their order and three filters, the count of lines at once, and
// the PDF printed, saved in downloads (else documents) or saved where the user says. Reads the loaded
// catalogue; writes nothing back. The last PDF is kept for unchanged filters.
class InformeStockDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoMaximo = 560;

    enum class Accion {
        imprimir,
        guardar,
        compartir
    };

    explicit InformeStockDialog(InformeStockServicios servicios, QWidget* parent = nullptr);

    static InformeStockDialog* abrir(QWidget* contexto, InformeStockServicios servicios);

    const FiltrosInformeStock& filtros() const { return _filtros; }
    bool ocupado() const { return _ocupado; }
    // How many PDFs this sheet built (the cache's test).
    int pdfsConstruidos() const { return _construidos; }
    QLabel* resumen() const { return _resumen; }
    QPushButton* botonImprimir() const { return _imprimir; }
    QPushButton* botonGuardar() const { return _guardar; }
    QPushButton* botonCompartir() const { return _compartir; }
    QPushButton* chipLimite(int limite) const;
    QPushButton* filaOrden(CriterioOrdenStock orden) const;
    FilaInterruptor* interruptorControlados() const { return _controlados; }
    FilaInterruptor* interruptorBajos() const { return _bajos; }
    FilaInterruptor* interruptorVariantes() const { return _variantes; }

    std::vector<domain::StockReportItem> lineas() const;
    void ejecutarAccion(Accion accion);

private:
    void actualizar();
    void conPdf(const std::vector<domain::StockReportItem>& lineas, const QString& negocio,
                std::function<void(const data::StockReportPdf&)> usar);
    void entregar(Accion accion, const data::StockReportPdf& pdf, const QString& negocio);
    void terminar(const QString& error = {});

    InformeStockServicios _s;
    FiltrosInformeStock _filtros;
    bool _ocupado = false;
    int _construidos = 0;
    std::optional<data::StockReportPdf> _cache;
    QString _claveCache;

    std::vector<std::pair<int, QPushButton*>> _chips;
    std::vector<std::pair<CriterioOrdenStock, QPushButton*>> _ordenes;
    FilaInterruptor* _controlados = nullptr;
    FilaInterruptor* _bajos = nullptr;
    FilaInterruptor* _variantes = nullptr;
    QLabel* _resumen = nullptr;
    QPushButton* _imprimir = nullptr;
    QPushButton* _guardar = nullptr;
    QPushButton* _compartir = nullptr;
};

} // namespace korvel::ui
