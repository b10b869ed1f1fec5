#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace korvel::data {
struct EntradaCsvErp;
struct ResumenTicketErp;
} // namespace korvel::data

namespace korvel::platform {
class Clipboard;
class SalidaDocumentos;
} // namespace korvel::platform

namespace korvel::ui {
class BottomSheet;
class ErpProvider;
class NegocioProvider;
class PrintersProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// What the export sheet reads and where its exports go. Any of them may be null: the export that needs it then
// reports that it is not available on this device.
struct ServiciosExportacionErp {
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<NegocioProvider> negocio;
    std::shared_ptr<platform::SalidaDocumentos> documentos;
    std::shared_ptr<platform::Clipboard> portapapeles;
    std::shared_ptr<PrintersProvider> impresoras;
};

// The ledger's export sheet for the active period and group, optionally narrowed to one category: the CSV, the
// 32-column ticket (preview, copy, print) and the summary on the clipboard. Its figures are read when it is built.
class ModalExportarReporteErp : public QWidget {
    Q_OBJECT
public:
    ModalExportarReporteErp(std::optional<QString> idCategoriaFiltro, std::optional<QString> nombreCategoriaFiltro,
                            QWidget* parent = nullptr);
    // A dialog at most 460 wide from 750 px, else a sheet; ends when it closes. Messages go to `contexto`.
    static BottomSheet* show(QWidget* contexto, std::optional<QString> idCategoriaFiltro = {},
                             std::optional<QString> nombreCategoriaFiltro = {});

    // Installed once by the program's wiring (and by tests), which keeps them alive; every sheet opened afterwards
    // uses them.
    static void instalarServicios(std::shared_ptr<const ServiciosExportacionErp> servicios);
    static std::shared_ptr<const ServiciosExportacionErp> servicios();

    const std::optional<QString>& idCategoriaFiltro() const { return _idCategoria; }
    const std::optional<QString>& nombreCategoriaFiltro() const { return _nombreCategoria; }

    // What the three exports are given, from the ledger as it is now.
    data::EntradaCsvErp entradaCsv() const;
    data::ResumenTicketErp resumenTicket() const;

private:
    void exportarCsv();
    void verTicket();
    void copiarResumen();
    // Closes the sheet; the opener, when it is still shown, receives the messages.
    QWidget* cerrarYDarContexto();
    QString nombreCuenta() const;

    std::optional<QString> _idCategoria;
    std::optional<QString> _nombreCategoria;
    std::shared_ptr<const ServiciosExportacionErp> _s;
    QPointer<QWidget> _contexto;
};

// The 32-column ticket's preview: always a centred dialog; "Copiar" and "Imprimir" (to the cash printers).
class VistaTicketErp : public QWidget {
    Q_OBJECT
public:
    VistaTicketErp(QString texto, std::shared_ptr<const ServiciosExportacionErp> servicios, QWidget* contexto);
    static BottomSheet* show(QWidget* contexto, const QString& texto,
                             std::shared_ptr<const ServiciosExportacionErp> servicios);

    const QString& texto() const { return _texto; }

private:
    void copiar();
    void imprimir();

    QString _texto;
    std::shared_ptr<const ServiciosExportacionErp> _s;
    QPointer<QWidget> _contexto;
};

} // namespace korvel::ui::erp
