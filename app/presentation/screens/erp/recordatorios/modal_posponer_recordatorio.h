#pragma once

#include "app/domain/entities/erp/erp_recordatorio.h"
#include "app/presentation/screens/erp/recordatorios/dialogo_recordatorio_kit.h"
#include "app/presentation/screens/erp/recordatorios/recordatorios_servicios.h"

#include <QDateTime>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace korvel::ui {
class BottomSheet;
}

namespace korvel::ui::erp {

// Moves a pending reminder to a new due date (ModalPosponerRecordatorio): tomorrow, in three days, next week or a
// day of the calendar, then "Confirmar". The quick dates follow the clock, also past midnight while the dialog is
// open. A failed postpone keeps the choice; while one runs nothing can start another.
class ModalPosponerRecordatorio : public QWidget {
    Q_OBJECT
public:
    ModalPosponerRecordatorio(RecordatoriosServicios servicios, QString idNegocio, domain::ErpRecordatorio recordatorio,
                              QWidget* parent = nullptr);

    // A dialog at most 440 wide at every window size; a tap outside closes it without saving.
    static BottomSheet* show(QWidget* contexto, const RecordatoriosServicios& servicios, const QString& idNegocio,
                             const domain::ErpRecordatorio& recordatorio);

    const QDateTime& nuevaFecha() const { return _nuevaFecha; }
    // The row shown chosen: 0 "Mañana", 1 "En 3 días", 2 "Próxima semana", 3 the calendar.
    int filaElegida() const { return _elegida; }
    bool guardando() const { return _guardando; }
    // The quick dates and the chosen row from the clock now.
    void actualizar();
    void confirmar();

    QPushButton* fila(int indice) const { return _filas[static_cast<std::size_t>(indice)].boton; }
    // The date the row shows.
    QString fechaDeFila(int indice) const;
    QLabel* tituloRecordatorio() const { return _titulo; }
    QPushButton* botonCancelar() const { return _botones.cancelar; }
    QPushButton* botonConfirmar() const { return _botones.principal; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Enter confirms.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Fila {
        QPushButton* boton = nullptr;
        QLabel* etiqueta = nullptr;
        QLabel* fecha = nullptr;
        QLabel* marca = nullptr;
    };
    void ajustarTitulo();
    void elegirRapida(int indice);
    void elegirEnCalendario();
    void ponerGuardando(bool si);
    void cerrar();
    void programarMedianoche();

    RecordatoriosServicios _s;
    QString _idNegocio;
    domain::ErpRecordatorio _recordatorio;
    QDateTime _nuevaFecha;
    int _elegida = 0;
    bool _guardando = false;
    QLabel* _titulo = nullptr;
    std::array<Fila, 4> _filas{};
    BotonesDialogoRecordatorio _botones;
    QTimer* _medianoche = nullptr;
};

} // namespace korvel::ui::erp
