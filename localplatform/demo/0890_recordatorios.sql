-- Four reminders of the demo business, dated from the first start (Mexico City's calendar): the monthly tax
-- filing overdue since three days, the gas refill due tomorrow at 09:00, the operating licence postponed to
-- ten days ahead, and last week's fridge maintenance done. Nothing is booked, so no figure changes. Idempotent:
-- later starts keep what the owner did with them.

with hoy as (
  select (now() at time zone 'America/Mexico_City')::date as d
)
insert into erp_recordatorios (id_recordatorio, id_negocio, id_grupo, id_proveedor, id_cliente, id_usuario, titulo,
                               descripcion, tipo, prioridad, fecha_limite, hora_limite, estado, monto_sugerido,
                               notificar_local, fecha_completado, creado_en, actualizado_en)
select r.id, 'demo-negocio', r.grupo, r.proveedor, null, 'demo-dueno', r.titulo, r.descripcion, r.tipo, r.prioridad,
       hoy.d + r.dias, r.hora::time, r.estado, r.monto, true,
       case when r.estado = 'completado' then (hoy.d + r.dias + time '17:30') at time zone 'America/Mexico_City' end,
       (hoy.d - 14 + time '09:00') at time zone 'America/Mexico_City', now()
  from hoy, (values
    ('demo-recordatorio-iva', null, null, 'Declaración mensual de IVA', 'Presentar en el portal del SAT',
     'impuesto', 'alta', -3, null, 'pendiente', 2350.00),
    ('demo-recordatorio-gas', null, 'demo-proveedor-gas', 'Recarga de gas', 'Tanque estacionario al 20 %',
     'servicio', 'media', 1, '09:00', 'pendiente', 1450.00),
    ('demo-recordatorio-licencia', null, null, 'Renovar licencia de funcionamiento', 'Ventanilla de la alcaldía',
     'tramite', 'baja', 10, null, 'pospuesto', 890.50),
    ('demo-recordatorio-refrigerador', null, null, 'Mantenimiento del refrigerador', null,
     'mantenimiento', 'media', -6, '11:00', 'completado', null)
  ) as r (id, grupo, proveedor, titulo, descripcion, tipo, prioridad, dias, hora, estado, monto)
on conflict (id_recordatorio) do nothing;
