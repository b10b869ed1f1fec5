-- Attendance for the demo staff: each gets a reader code (type it fast, then Enter, at the time clock), an
-- attendance badge token, attendance control on and working hours 09:00 to 18:00, Monday to Saturday, with 10
-- minutes of tolerance. The hours only grade check-ins: `restringir_fuera_horario` stays off, so nobody is ever
-- kept from signing in. Last week (Monday to Sunday, Mexico City days) holds one row per employee and day
-- with every entry and exit state. Nothing is seeded today. Idempotent: stored days are kept.

update empleados_negocio e
   set huella_template = coalesce(e.huella_template, c.codigo),
       token_qr_asistencia = coalesce(e.token_qr_asistencia, c.token),
       control_asistencia_activo = true,
       hora_inicio = coalesce(e.hora_inicio, time '09:00'),
       hora_fin = coalesce(e.hora_fin, time '18:00'),
       dias_laborales = coalesce(e.dias_laborales, '{1,2,3,4,5,6}'),
       tolerancia_minutos = coalesce(e.tolerancia_minutos, 10),
       restringir_fuera_horario = false
  from (values ('demo-dueno', '0077100001', 'demo-qr-7f3a91c2d4'),
               ('demo-admin', '0077200002', 'demo-qr-2b8e55a0c1'),
               ('demo-cajero', '0077300003', 'demo-qr-9d04e6b7f8'),
               ('demo-mesero', '0077400004', 'demo-qr-4c61f2a9e3'),
               ('demo-cocinero', '0077500005', 'demo-qr-e8a37d10b5'),
               ('demo-repartidor', '0077600006', 'demo-qr-51c9b8e2a7'),
               ('demo-lavador', '0077700007', 'demo-qr-a6f4d3c098')) c (id, codigo, token)
 where e.id = c.id and e.id_negocio = 'demo-negocio';

-- One pattern per employee for last week's seven days (1 = Monday): entry state, minutes late, the local
-- entry and exit times (none for an absence or a rest day), the exit state and the methods.
with lunes as (
  select (now() at time zone 'America/Mexico_City')::date
         - (extract(isodow from (now() at time zone 'America/Mexico_City')::date)::integer - 1) - 7 as dia
), patron (id_empleado, dia_semana, estado_entrada, entrada, salida, estado_salida, metodo, notas) as (
  values
    ('demo-cajero', 1, 'puntual', time '08:55', time '18:02', 'a_tiempo', 'huella', null),
    ('demo-cajero', 2, 'retardo', time '09:25', time '18:05', 'a_tiempo', 'huella', null),
    ('demo-cajero', 3, 'puntual', time '09:05', time '19:10', 'tiempo_extra', 'pin', null),
    ('demo-cajero', 4, 'puntual', time '09:00', time '17:30', 'salida_anticipada', 'huella', null),
    ('demo-cajero', 5, 'falta', null, null, 'pendiente', null, 'Sin registro de entrada'),
    ('demo-cajero', 6, 'puntual', time '08:58', time '18:00', 'a_tiempo', 'qr', null),
    ('demo-cajero', 7, 'descanso', null, null, 'pendiente', null, 'Día de descanso asignado'),
    ('demo-mesero', 1, 'puntual', time '09:02', time '18:20', 'tiempo_extra', 'huella', null),
    ('demo-mesero', 2, 'puntual', time '08:50', null, 'sin_checkout', 'huella', null),
    ('demo-mesero', 3, 'justificado', null, null, 'pendiente', null, 'Cita médica'),
    ('demo-mesero', 4, 'retardo', time '09:40', time '18:00', 'a_tiempo', 'pin', null),
    ('demo-mesero', 5, 'puntual', time '09:00', time '18:10', 'a_tiempo', 'huella', null),
    ('demo-mesero', 6, 'puntual', time '09:08', time '16:00', 'salida_anticipada', 'huella', null),
    ('demo-mesero', 7, 'descanso', null, null, 'pendiente', null, 'Día de descanso asignado'),
    ('demo-cocinero', 1, 'puntual', time '08:45', time '18:00', 'a_tiempo', 'huella', null),
    ('demo-cocinero', 2, 'puntual', time '08:50', time '18:00', 'a_tiempo', 'huella', null),
    ('demo-cocinero', 3, 'retardo', time '09:15', time '18:45', 'tiempo_extra', 'huella', null),
    ('demo-cocinero', 4, 'puntual', time '08:55', time '18:05', 'a_tiempo', 'huella', null),
    ('demo-cocinero', 5, 'puntual', time '09:00', time '18:00', 'a_tiempo', 'huella', null),
    ('demo-cocinero', 6, 'falta', null, null, 'pendiente', null, 'Sin registro de entrada'),
    ('demo-cocinero', 7, 'descanso', null, null, 'pendiente', null, 'Día de descanso asignado'),
    ('demo-lavador', 1, 'retardo', time '09:30', time '18:00', 'a_tiempo', 'pin', null),
    ('demo-lavador', 2, 'puntual', time '09:00', time '18:00', 'a_tiempo', 'pin', null),
    ('demo-lavador', 3, 'puntual', time '09:10', time '18:00', 'a_tiempo', 'pin', null),
    ('demo-lavador', 4, 'falta', null, null, 'pendiente', null, 'Sin registro de entrada'),
    ('demo-lavador', 5, 'puntual', time '08:59', time '20:00', 'tiempo_extra', 'pin', null),
    ('demo-lavador', 6, 'puntual', time '09:01', time '18:00', 'a_tiempo', 'pin', null),
    ('demo-lavador', 7, 'descanso', null, null, 'pendiente', null, 'Día de descanso asignado')
)
insert into asistencias_empleados (id_negocio, id_empleado, fecha, hora_entrada_programada, hora_salida_programada,
                                   entrada_real, salida_real, estado_entrada, estado_salida, minutos_retardo,
                                   minutos_salida_anticipada, minutos_extra, minutos_trabajados, metodo_entrada,
                                   metodo_salida, notas, justificado_por)
select 'demo-negocio', p.id_empleado, l.dia + p.dia_semana - 1, time '09:00', time '18:00',
       (l.dia + p.dia_semana - 1 + p.entrada) at time zone 'America/Mexico_City',
       (l.dia + p.dia_semana - 1 + p.salida) at time zone 'America/Mexico_City',
       p.estado_entrada, p.estado_salida,
       case when p.estado_entrada = 'retardo' then extract(epoch from p.entrada - time '09:00')::integer / 60 else 0 end,
       case when p.estado_salida = 'salida_anticipada' then extract(epoch from time '18:00' - p.salida)::integer / 60
            else 0 end,
       case when p.estado_salida = 'tiempo_extra' then extract(epoch from p.salida - time '18:00')::integer / 60
            else 0 end,
       coalesce(extract(epoch from p.salida - p.entrada)::integer / 60, 0),
       p.metodo, case when p.salida is null then null else p.metodo end, p.notas,
       case when p.estado_entrada = 'justificado' then 'demo-dueno' end
  from patron p cross join lunes l
on conflict (id_negocio, id_empleado, fecha) do nothing;
