-- Five recurring payments of the demo business, dated from today: the rent five days overdue, the power bill due
-- today, the ice for the bar due in two days every week, the produce order split over the kitchen, the bar and the
-- desserts, and a paused music subscription. Nothing is booked, so the ledger's figures stay as they are. Applied
-- again, a template never booked gets its dates from the new day; a booked one is left as it stands.

with hoy as (
  select (now() at time zone 'America/Mexico_City')::date as d
), pago (id, grupo, categoria, proveedor, nombre, monto, frecuencia, dia, metodo, prorrateado, reparto, proxima,
         aviso, activo, notas) as (
  select 'demo-pago-renta', null, 'demo-erpcat-renta', null, 'Renta del local', 12500.00, 'mensual',
         extract(day from hoy.d - 5)::int, 'transferencia', false, '[]'::jsonb, hoy.d - 5, 3, true,
         'Contrato 2024-017, depósito a la cuenta del arrendador'
    from hoy
  union all
  select 'demo-pago-luz', 'demo-grupo-cocina', null, null, 'Luz (CFE)', 2345.60, 'bimestral',
         extract(day from hoy.d)::int, 'transferencia', false, '[]'::jsonb, hoy.d, 5, true, 'Servicio CFE 0123 4567 8901'
    from hoy
  union all
  select 'demo-pago-hielo', 'demo-grupo-barra', 'demo-erpcat-proveedor-hielo', 'demo-proveedor-hielo',
         'Hielo para barra', 420.00, 'semanal', extract(day from hoy.d + 2)::int, 'efectivo', false, '[]'::jsonb,
         hoy.d + 2, 3, true, null
    from hoy
  union all
  select 'demo-pago-verduras', null, 'demo-erpcat-prov-verduras', 'demo-proveedor-verduras',
         'Pedido de verduras', 1850.75, 'quincenal', extract(day from hoy.d + 9)::int, 'transferencia', true,
         '[{"id_grupo": "demo-grupo-cocina", "nombre_grupo": "Cocina", "porcentaje": 60, "monto": 1110.45},
           {"id_grupo": "demo-grupo-barra", "nombre_grupo": "Barra", "porcentaje": 25, "monto": 462.69},
           {"id_grupo": "demo-grupo-postres", "nombre_grupo": "Postres", "porcentaje": 15, "monto": 277.61}]'::jsonb,
         hoy.d + 9, 3, true, 'Pedido mínimo $500.00'
    from hoy
  union all
  select 'demo-pago-musica', null, null, null, 'Suscripción de música ambiental', 199.00, 'mensual',
         extract(day from hoy.d + 20)::int, 'tarjeta', false, '[]'::jsonb, hoy.d + 20, 3, false, 'En pausa por remodelación'
    from hoy
)
insert into erp_pagos_habituales (id_pago_habitual, id_negocio, id_grupo, id_categoria_erp, id_proveedor, id_usuario,
                                  nombre, tipo, monto_estimado, frecuencia, dia_pago, metodo_pago, es_prorrateado,
                                  distribucion_prorrateo, proxima_fecha, recordatorio_dias_antes, activo, notas)
select id, 'demo-negocio', grupo, categoria, proveedor, 'demo-dueno', nombre, 'gasto', monto, frecuencia, dia, metodo,
       prorrateado, reparto, proxima, aviso, activo, notas
  from pago
on conflict (id_pago_habitual) do update
   set proxima_fecha = excluded.proxima_fecha,
       dia_pago = excluded.dia_pago
 where erp_pagos_habituales.ultima_fecha_pago is null;
