-- The cashier Lucía (PIN 300003, 55 0000 0003) also buys on credit: her customer account shows "EN NÓMINA · CAJERO"
-- on the accounts-receivable page, and she is one more row in the administrators' debtors list.
insert into clientes (id, nombre_completo, telefono) values
  ('demo-cliente-lucia', 'Lucía Caja', '5500000003')
on conflict do nothing;

insert into ventas (id_venta, folio, id_negocio, tipo_entrega, estado_venta, estado_pedido, subtotal, total,
                    metodo_pago, monto_pagado, id_cliente, nombre_cliente_mostrador, telefono_cliente, creado_en) values
  ('demo-venta-credito-lucia', '9010', 'demo-negocio', 'llevar', 'pendiente_pago', 'entregado', 102, 102,
   'credito', 0, 'demo-cliente-lucia', 'Lucía Caja', '5500000003', now() - interval '1 day')
on conflict do nothing;

insert into detalles_venta (id_detalle, id_venta, id_producto, cantidad, precio_unitario, subtotal, pagado) values
  ('demo-det-credito-lucia-a', 'demo-venta-credito-lucia', 'demo-prod-pastor', 2, 22, 44, false),
  ('demo-det-credito-lucia-b', 'demo-venta-credito-lucia', 'demo-prod-agua', 1, 30, 30, false),
  ('demo-det-credito-lucia-c', 'demo-venta-credito-lucia', 'demo-prod-refresco', 1, 28, 28, false)
on conflict do nothing;
