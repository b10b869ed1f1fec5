#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace korvel::ui {

class RegistrosNoSincronizadosProvider;
struct RegistroNoSincronizado;

// "Registros no sincronizados": each record the backend refused for good, with its kind, folio or amount,
// when it was made and the backend's reason; "Reintentar" queues it again once, "Descartar" drops it after
// a confirmation naming what is lost. An administrator's page, opened from the closing screen and the
// drawer's sync row.
class RegistrosNoSincronizadosScreen : public QWidget {
    Q_OBJECT
public:
    explicit RegistrosNoSincronizadosScreen(std::shared_ptr<RegistrosNoSincronizadosProvider> provider,
                                            QWidget* parent = nullptr);

    static inline const QString kTitulo = QStringLiteral("Registros no sincronizados");
    // Its entry in the navigation table (administrators only).
    static inline const QString kIdNavegacion = QStringLiteral("registros_no_sincronizados");
    static inline const QString kVacio = QStringLiteral("No hay registros pendientes de revisión.");

private:
    void refrescar();
    QWidget* tarjeta(const RegistroNoSincronizado& registro, int indice);
    void confirmarDescarte(const RegistroNoSincronizado& registro);

    std::shared_ptr<RegistrosNoSincronizadosProvider> _provider;
    QLabel* _resumen = nullptr;
    QWidget* _lista = nullptr;
    QVBoxLayout* _filas = nullptr;
};

// A notice row with the count that opens the screen (an administrator's); shown only while there are records.
QWidget* crearAccesoRegistrosNoSincronizados(const std::shared_ptr<RegistrosNoSincronizadosProvider>& provider);

} // namespace korvel::ui
