-- The ERP console: the administrator Jorge has the console's own PIN 220022; the owner sets hers the first time
-- she opens "Consola ERP". Only the hash is kept (the PIN trigger).
update empleados_negocio set pin_erp = '220022', acceso_erp = true
where id = 'demo-admin' and id_negocio = 'demo-negocio' and not tiene_pin_erp;
