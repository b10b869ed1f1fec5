#pragma once

#include "app/presentation/screens/erp/ajustes/servicios_ajustes_erp.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui::erp {

// The default split template: one percentage per business group, summed in exact decimals. Fields are filled
// from the settings once; what the user typed survives reloads and group changes.
class SeccionProrrateoPredeterminado : public QFrame {
    Q_OBJECT
public:
    explicit SeccionProrrateoPredeterminado(ServiciosAjustesErp servicios, QWidget* parent = nullptr);

    void refrescar();
    // No load will come (the screen has no business to load): fill from what is held.
    void sinCarga();
    void repartirEquitativo();
    void guardar();

    // The listed groups' field texts, in the groups' order.
    QStringList textos() const;
    qint64 suma() const;

private:
    void reconstruirFilas();
    void recalcular();

    ServiciosAjustesErp _s;
    // Group id -> its field; owned by the section.
    std::map<QString, QLineEdit*> _campos;
    QStringList _ordenGrupos;
    QStringList _firmaGrupos;
    // A load was seen running: once it ends the fields may be filled even without settings.
    bool _vioCarga = false;
    bool _guardando = false;
    QLabel* _sinGrupos = nullptr;
    QWidget* _editor = nullptr;
    QVBoxLayout* _filas = nullptr;
    QLabel* _suma = nullptr;
    QLabel* _aviso = nullptr;
    QPushButton* _equitativo = nullptr;
    QPushButton* _guardar = nullptr;
};

} // namespace korvel::ui::erp
