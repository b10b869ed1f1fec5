-- Paid counter sales of the demo taquería on each of the 30 sales days before today (the sales day runs on
-- a fixed UTC-6 clock), so "Reportes y Métricas" shows a chart and best sellers from the first start. None is
-- today's and none belongs to a cash cut: the journey's register and its figures stay as they are.
-- Idempotent: ids carry the sale's date, so a later start only adds the days that are new by then.

with dias as (
  select d, ((now() at time zone 'UTC') - interval '6 hours')::date - d as fecha
    from generate_series(1, 30) d
), ventas_demo as (
  select 'demo-30d-' || to_char(dias.fecha, 'YYYYMMDD') || '-' || k as id_venta,
         '30' || to_char(dias.fecha, 'MMDD') || k as folio,
         -- 09:00 to 20:00 on the sales day's clock.
         (dias.fecha::timestamp + interval '6 hours' + make_interval(hours => 9 + (k * 2 + dias.d) % 12,
                                                                     mins => (k * 17 + dias.d * 7) % 60))
           at time zone 'UTC' as creado_en,
         1 + (dias.d + k) % 4 as tacos,
         (dias.d * 3 + k) % 5 as otro,
         1 + k % 2 as otros,
         case k % 3 when 0 then 'efectivo' when 1 then 'tarjeta' else 'transferencia' end as metodo_pago
    from dias cross join lateral generate_series(1, 4 + dias.d % 4) k
), precios as (
  select * from (values (0, 'demo-prod-gringa', 55), (1, 'demo-prod-agua', 30), (2, 'demo-prod-refresco', 28),
                        (3, 'demo-prod-flan', 45), (4, 'demo-prod-suadero', 22)) p (otro, id_producto, precio)
), completas as (
  select v.*, p.id_producto as id_otro, p.precio as precio_otro, v.tacos * 22 + v.otros * p.precio as total
    from ventas_demo v join precios p using (otro)
), insertadas as (
  insert into ventas (id_venta, folio, id_negocio, id_usuario, tipo_entrega, estado_venta, estado_pedido, subtotal,
                      total, metodo_pago, monto_recibido, monto_pagado, origen_venta, creado_en, entregado_en)
  select id_venta, folio, 'demo-negocio', 'demo-dueno', 'llevar', 'Pagada', 'entregado', total, total, metodo_pago,
         total, total, 'pos', creado_en, creado_en + interval '12 minutes'
    from completas
  on conflict (id_venta) do nothing
  returning id_venta
)
insert into detalles_venta (id_detalle, id_venta, id_producto, cantidad, precio_unitario, subtotal, pagado, preparado)
select c.id_venta || '-a', c.id_venta, 'demo-prod-pastor', c.tacos, 22, c.tacos * 22, true, true
  from completas c join insertadas i using (id_venta)
union all
select c.id_venta || '-b', c.id_venta, c.id_otro, c.otros, c.precio_otro, c.otros * c.precio_otro, true, true
  from completas c join insertadas i using (id_venta)
on conflict (id_detalle) do nothing;
