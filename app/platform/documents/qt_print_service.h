#pragma once

#include "app/platform/documents/print_service.h"

namespace korvel::platform {

// QPrintDialog over the system's printers. "Print to file" as PDF writes the finished bytes as they are;
// a real printer gets the pages painted again on its own device.
class QtPrintService final : public PrintService {
public:
    void imprimirPdf(QWidget* padre, const DocumentoImpresion& documento, AlTerminar alTerminar) override;
};

} // namespace korvel::platform
