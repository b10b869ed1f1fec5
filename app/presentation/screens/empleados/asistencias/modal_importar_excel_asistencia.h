#pragma once

#include "app/domain/services/asistencias/excel_asistencia_parser.h"

#include <QDialog>
#include <QHash>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace korvel::platform {
class FileDialogService;
}

namespace korvel::ui {

class AsistenciasProvider;
class EmpleadosProvider;
class ErpConfiguracionProvider;

// Loads the USB fingerprint clock's spreadsheet: the file is read and parsed on a worker, each person of the
// report is linked to an employee (suggested, then corrected or ignored by hand), and the import saves one
// row per linked employee and ended day and stores the links for the next import. Closes itself only after a
// successful import; a failed save keeps the dialog, its links and the shown week.
class ModalImportarExcelAsistencia : public QDialog {
    Q_OBJECT

public:
    struct Servicios {
        std::shared_ptr<AsistenciasProvider> asistencias;
        std::shared_ptr<EmpleadosProvider> empleados;
        std::shared_ptr<ErpConfiguracionProvider> configuracion;
        std::shared_ptr<platform::FileDialogService> archivos;
    };

    ModalImportarExcelAsistencia(Servicios servicios, QString idNegocio, QWidget* parent = nullptr);

    // Opens the dialog over `sobre` and returns at once; it deletes itself when closed.
    static ModalImportarExcelAsistencia* mostrar(QWidget* sobre, Servicios servicios, const QString& idNegocio);

    const std::optional<domain::ReporteAsistenciaExcel>& reporte() const { return _reporte; }
    bool leyendo() const { return _leyendo; }
    bool importando() const { return _importando; }
    int vinculados() const;

private:
    void seleccionarArchivo();
    void alElegir(const QString& ruta);
    void ejecutarImportacion();
    void reconstruirPersonas();
    void actualizar();

    Servicios _s;
    QString _idNegocio;
    std::optional<QString> _nombreArchivo;
    std::optional<domain::ReporteAsistenciaExcel> _reporte;
    std::optional<QString> _error;
    bool _leyendo = false;
    bool _importando = false;
    // idChecador -> employee id; empty means the person is ignored.
    QHash<QString, QString> _vinculos;

    QToolButton* _cerrar = nullptr;
    QLabel* _archivo = nullptr;
    QPushButton* _elegir = nullptr;
    QStackedWidget* _elegirContenido = nullptr;
    QLabel* _errorCaja = nullptr;
    QWidget* _nota = nullptr;
    QWidget* _resumen = nullptr;
    QLabel* _periodo = nullptr;
    QLabel* _conteo = nullptr;
    QWidget* _personas = nullptr;
    QScrollArea* _desplazable = nullptr;
    QVBoxLayout* _listaPersonas = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _importar = nullptr;
    QStackedWidget* _importarContenido = nullptr;
    struct FilaPersona {
        QString idChecador;
        QLabel* insignia = nullptr;
        QComboBox* empleado = nullptr;
    };
    std::vector<FilaPersona> _filas;
};

} // namespace korvel::ui
