-- The backend rings the realtime tree when rows the terminals watch change. pg_notify is delivered at
-- commit, so a rolled-back write rings nothing; korvel_localplatform listens on 'korvel_rtdb' and writes
-- the value at the path.

create or replace function fn_lp_escribir_rtdb(p_path text, p_value jsonb) returns void
language sql as $$
  select pg_notify('korvel_rtdb', json_build_object('path', p_path, 'value', p_value)::text)
$$;

create or replace function fn_lp_epoch_ms() returns bigint
language sql stable as $$ select (extract(epoch from clock_timestamp()) * 1000)::bigint $$;

-- negocios/<id>/signals/pedidos on every change of an order or of its lines.
create or replace function fn_lp_senal_pedidos() returns trigger
language plpgsql as $$
declare
  v_row record := case when tg_op = 'DELETE' then old else new end;
  v_id_venta text;
  v_id_negocio text;
begin
  if tg_table_name = 'ventas' then
    v_id_venta := v_row.id_venta;
    v_id_negocio := v_row.id_negocio;
  else
    v_id_venta := v_row.id_venta;
    select id_negocio into v_id_negocio from ventas where id_venta = v_id_venta;
  end if;
  if v_id_negocio is not null then
    perform fn_lp_escribir_rtdb('negocios/' || v_id_negocio || '/signals/pedidos',
      jsonb_build_object('id', v_id_venta,
                         'op', case when tg_table_name = 'ventas' then tg_op else 'UPDATE' end,
                         'ts', fn_lp_epoch_ms()));
  end if;
  return null;
end
$$;

drop trigger if exists ventas_senal_rtdb on ventas;
create trigger ventas_senal_rtdb after insert or update or delete on ventas
  for each row execute function fn_lp_senal_pedidos();
drop trigger if exists detalles_venta_senal_rtdb on detalles_venta;
create trigger detalles_venta_senal_rtdb after insert or update or delete on detalles_venta
  for each row execute function fn_lp_senal_pedidos();

create or replace function fn_lp_senal_reservaciones() returns trigger
language plpgsql as $$
declare
  v_row record := case when tg_op = 'DELETE' then old else new end;
begin
  perform fn_lp_escribir_rtdb('negocios/' || v_row.id_negocio || '/signals/reservaciones',
    jsonb_build_object('id', v_row.id, 'op', tg_op, 'ts', fn_lp_epoch_ms()));
  return null;
end
$$;
drop trigger if exists reservaciones_senal_rtdb on reservaciones;
create trigger reservaciones_senal_rtdb after insert or update or delete on reservaciones
  for each row execute function fn_lp_senal_reservaciones();

-- negocios/<id>/signals/mesas/<area>: each area's floor plan listens to its own node.
create or replace function fn_lp_senal_mesas() returns trigger
language plpgsql as $$
declare
  v_row record := case when tg_op = 'DELETE' then old else new end;
begin
  perform fn_lp_escribir_rtdb('negocios/' || v_row.id_negocio || '/signals/mesas/' || coalesce(v_row.id_area, 'sin_area'),
    jsonb_build_object('id', v_row.id_mesa, 'op', tg_op, 'ts', fn_lp_epoch_ms()));
  if tg_op = 'UPDATE' and old.id_area is distinct from new.id_area and old.id_area is not null then
    perform fn_lp_escribir_rtdb('negocios/' || old.id_negocio || '/signals/mesas/' || old.id_area,
      jsonb_build_object('id', old.id_mesa, 'op', tg_op, 'ts', fn_lp_epoch_ms()));
  end if;
  return null;
end
$$;
drop trigger if exists mesas_senal_rtdb on mesas;
create trigger mesas_senal_rtdb after insert or update or delete on mesas
  for each row execute function fn_lp_senal_mesas();

-- negocios/<id>/empleados_estado/<employee>: an operator whose access is switched off, or who is
-- dismissed, is sent back to the PIN screen.
create or replace function fn_lp_senal_empleado() returns trigger
language plpgsql as $$
declare
  v_row record := case when tg_op = 'DELETE' then old else new end;
begin
  if tg_op = 'UPDATE' and old.estado_acceso is not distinct from new.estado_acceso then
    return null;
  end if;
  perform fn_lp_escribir_rtdb('negocios/' || v_row.id_negocio || '/empleados_estado/' || v_row.id,
    jsonb_build_object('activo', tg_op <> 'DELETE' and v_row.estado_acceso = 'activo', 'ts', fn_lp_epoch_ms()));
  return null;
end
$$;
drop trigger if exists empleados_negocio_senal_rtdb on empleados_negocio;
create trigger empleados_negocio_senal_rtdb after insert or update or delete on empleados_negocio
  for each row execute function fn_lp_senal_empleado();
