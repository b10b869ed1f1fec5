-- Two reservations never take one table at one time: an insert or update of a pending or confirmed
-- reservation is refused when another pending or confirmed reservation of the business shares a table and
-- overlaps it. Lengths are clamped to 15..480 minutes; touching ends do not overlap. The lock per business
-- keeps two terminals booking at once from both passing the check.

create or replace function korvel_private.mesas_de_reservacion(p_mesas text[], p_id_mesa text)
returns text[] language sql immutable set search_path = public, pg_temp as $$
  select case
    when coalesce(cardinality(p_mesas), 0) > 0 then p_mesas
    when coalesce(p_id_mesa, '') <> '' then array[p_id_mesa]
    else '{}'::text[]
  end
$$;

create or replace function korvel_private.fn_reservaciones_sin_conflicto() returns trigger
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_mesas text[] := korvel_private.mesas_de_reservacion(new.mesas_ids, new.id_mesa);
  v_fin timestamptz;
  v_choque record;
begin
  if new.estatus not in ('pendiente', 'confirmada') or cardinality(v_mesas) = 0 then
    return new;
  end if;
  perform pg_advisory_xact_lock(hashtext('reservaciones:' || new.id_negocio));
  v_fin := new.fecha_hora + make_interval(mins => least(greatest(coalesce(new.duracion_minutos, 90), 15), 480));
  select r.id, r.nombre_cliente into v_choque
    from reservaciones r
   where r.id_negocio = new.id_negocio
     and r.id <> new.id
     and r.estatus in ('pendiente', 'confirmada')
     and korvel_private.mesas_de_reservacion(r.mesas_ids, r.id_mesa) && v_mesas
     and r.fecha_hora < v_fin
     and new.fecha_hora < r.fecha_hora
           + make_interval(mins => least(greatest(coalesce(r.duracion_minutos, 90), 15), 480))
   limit 1;
  if found then
    raise exception 'MESA_NO_DISPONIBLE: la mesa ya está reservada en ese horario' using errcode = 'P0001';
  end if;
  return new;
end;
$$;

drop trigger if exists reservaciones_sin_conflicto on reservaciones;
create trigger reservaciones_sin_conflicto
  before insert or update of fecha_hora, duracion_minutos, mesas_ids, id_mesa, estatus on reservaciones
  for each row execute function korvel_private.fn_reservaciones_sin_conflicto();
