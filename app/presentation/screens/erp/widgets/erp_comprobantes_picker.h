#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;

namespace korvel::data {
class ComprobantesErpStore;
}
namespace korvel::platform {
class FileDialogService;
}
namespace korvel::ui {
class BottomSheet;
}

namespace korvel::ui::erp {

// A receipt picture as a square `lado` across filled by it (cropped), decoded at that size. Null when `ruta` is
// not a file of the receipts folder or does not read as a picture.
QPixmap miniaturaComprobante(const data::ComprobantesErpStore& almacen, const QString& ruta, int lado,
                             qreal densidad = 1.0);

// The receipts block of a ledger entry: "Añadir" and a strip of thumbnails, each opening the picture full size
// and carrying a button that removes it. It keeps no list of its own: changes go to `onChanged` whole and the
// form hands the list back with setComprobantes. Picked files are copied into the receipts folder first.
class ErpComprobantesPicker : public QWidget {
    Q_OBJECT
public:
    ErpComprobantesPicker(const QStringList& comprobantes, std::function<void(const QStringList&)> onChanged,
                          std::shared_ptr<data::ComprobantesErpStore> almacen,
                          std::shared_ptr<platform::FileDialogService> archivos, QWidget* parent = nullptr);

    void setComprobantes(const QStringList& comprobantes);
    const QStringList& comprobantes() const { return _comprobantes; }

    // The picture full size over `contexto`, zoomed with the wheel and dragged to pan; an icon when `ruta` is not a
    // readable file of the receipts folder.
    static BottomSheet* verFotoCompleta(QWidget* contexto, const data::ComprobantesErpStore& almacen,
                                        const QString& ruta);

private:
    void seleccionarFotos();
    void eliminarFoto(int posicion);
    void reconstruir();

    QStringList _comprobantes;
    std::function<void(const QStringList&)> _onChanged;
    std::shared_ptr<data::ComprobantesErpStore> _almacen;
    std::shared_ptr<platform::FileDialogService> _archivos;
    QHBoxLayout* _tira;
};

} // namespace korvel::ui::erp
