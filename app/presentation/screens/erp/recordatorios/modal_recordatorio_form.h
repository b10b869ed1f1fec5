#pragma once

#include "app/core/utils/time_utils.h"
#include "app/domain/entities/erp/erp_recordatorio.h"
#include "app/presentation/screens/erp/recordatorios/dialogo_recordatorio_kit.h"
#include "app/presentation/screens/erp/recordatorios/recordatorios_servicios.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui {
class BottomSheet;
class CampoMonto;
} // namespace korvel::ui

namespace korvel::ui::erp {

// Creates a reminder or edits one (ModalRecordatorioForm): title, type, priority, due date and optional time,
// optional estimated amount, cost centre, supplier and notes. The customer and recurring-payment links and the
// local-notice flag have no control: an edit carries them as they were. A failed save keeps everything typed; while
// a save runs nothing can start another.
class ModalRecordatorioForm : public QWidget {
    Q_OBJECT
public:
    ModalRecordatorioForm(RecordatoriosServicios servicios, QString idNegocio,
                          std::optional<domain::ErpRecordatorio> recordatorio, QWidget* parent = nullptr);

    // A dialog at most 520 wide at every window size; a tap outside closes it without saving.
    static BottomSheet* show(QWidget* contexto, const RecordatoriosServicios& servicios, const QString& idNegocio,
                             std::optional<domain::ErpRecordatorio> recordatorio);

    // The reminder the fields make now (what a save sends).
    domain::ErpRecordatorio recordatorioDelFormulario() const;
    void guardar();

    const QString& tipo() const { return _tipo; }
    const QString& prioridad() const { return _prioridad; }
    const QDateTime& fechaLimite() const { return _fechaLimite; }
    const std::optional<core::TimeOfDay>& hora() const { return _hora; }
    bool guardando() const { return _guardando; }

    QLineEdit* campoTitulo() const { return _titulo; }
    QLabel* errorTitulo() const { return _errorTitulo; }
    // In the order of kTiposFormulario and kPrioridadesFormulario.
    QPushButton* chipTipo(int indice) const { return _chipsTipo[static_cast<std::size_t>(indice)]; }
    QPushButton* tilePrioridad(int indice) const { return _tilesPrioridad[static_cast<std::size_t>(indice)]; }
    QPushButton* botonFecha() const { return _fecha; }
    QPushButton* botonHora() const { return _botonHora; }
    QToolButton* quitarHora() const { return _quitarHora; }
    CampoMonto* campoMonto() const { return _monto; }
    QToolButton* botonCalculadora() const { return _calc; }
    QComboBox* grupos() const { return _grupos; }
    QComboBox* proveedores() const { return _proveedores; }
    QPlainTextEdit* notas() const { return _notas; }
    QPushButton* botonCancelar() const { return _botones.cancelar; }
    QPushButton* botonGuardar() const { return _botones.principal; }

private:
    void setTipo(const QString& tipo);
    void setPrioridad(const QString& prioridad);
    void setHora(const std::optional<core::TimeOfDay>& hora);
    void elegirFecha();
    void elegirHora();
    void abrirCalculadora();
    void rellenarGrupos();
    void rellenarProveedores();
    void ponerGuardando(bool si);
    void cerrar();

    RecordatoriosServicios _s;
    QString _idNegocio;
    std::optional<domain::ErpRecordatorio> _editado;
    // A new reminder's id, made when the form opens: a save pressed again after a failure writes the same one.
    QString _idAlta;
    QString _tipo;
    QString _prioridad;
    QDateTime _fechaLimite;
    std::optional<core::TimeOfDay> _hora;
    std::optional<QString> _idGrupo;
    std::optional<QString> _idProveedor;
    bool _guardando = false;

    QLineEdit* _titulo = nullptr;
    QLabel* _errorTitulo = nullptr;
    std::array<QPushButton*, 6> _chipsTipo{};
    std::array<QPushButton*, 3> _tilesPrioridad{};
    QPushButton* _fecha = nullptr;
    QPushButton* _botonHora = nullptr;
    QToolButton* _quitarHora = nullptr;
    CampoMonto* _monto = nullptr;
    QToolButton* _calc = nullptr;
    QComboBox* _grupos = nullptr;
    QComboBox* _proveedores = nullptr;
    QPlainTextEdit* _notas = nullptr;
    BotonesDialogoRecordatorio _botones;
};

} // namespace korvel::ui::erp
