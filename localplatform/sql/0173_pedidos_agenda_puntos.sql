-- Around creating and charging orders: the appointment slot's capacity, points redeemed once per order, the
-- charge of some lines, the rounding mark of points and the cancellation of an order.

-- A booking made over capacity on purpose (an order queued offline that reached the backend after the slot
-- filled up): kept for the staff to settle, never refused.
alter table citas_agenda add column if not exists sobrecupo boolean not null default false;

-- A slot holds at most `capacidad_simultanea_reserva` confirmed appointments of the business (0 or none: no
-- limit). Two bookings of one slot at once are taken one after the other.
create or replace function korvel_private.fn_lp_revisar_capacidad_cita() returns trigger
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_capacidad integer;
  v_ocupadas integer;
begin
  if new.estado_cita is distinct from 'confirmada' or new.sobrecupo or new.fecha_servicio is null
     or new.hora_servicio is null or new.id_negocio is null then
    return new;
  end if;
  if tg_op = 'UPDATE' and old.estado_cita is not distinct from new.estado_cita
     and old.fecha_servicio is not distinct from new.fecha_servicio
     and old.hora_servicio is not distinct from new.hora_servicio then
    return new;
  end if;
  select coalesce(capacidad_simultanea_reserva, 0) into v_capacidad from negocios where id = new.id_negocio;
  if coalesce(v_capacidad, 0) <= 0 then
    return new;
  end if;
  perform pg_advisory_xact_lock(hashtext('cita:' || new.id_negocio || ':' || new.fecha_servicio::text || ':'
                                         || new.hora_servicio::text));
  select count(*) into v_ocupadas from citas_agenda
   where id_negocio = new.id_negocio and fecha_servicio = new.fecha_servicio
     and hora_servicio = new.hora_servicio and estado_cita = 'confirmada'
     and id_cita is distinct from new.id_cita;
  if v_ocupadas >= v_capacidad then
    raise exception 'CAPACIDAD_AGOTADA: el horario % % ya tiene % citas', new.fecha_servicio, new.hora_servicio,
      v_ocupadas using errcode = 'P0001';
  end if;
  return new;
end
$$;

drop trigger if exists citas_agenda_capacidad on citas_agenda;
create trigger citas_agenda_capacidad before insert or update on citas_agenda
  for each row execute function korvel_private.fn_lp_revisar_capacidad_cita();

-- The points an order redeems leave the customer's balance when the order is first stored (a repeat of
-- fn_crear_pedido_pos inserts nothing, so takes nothing); a balance that does not cover them refuses the order
-- and names the balance.
create or replace function korvel_private.fn_lp_canjear_puntos_venta() returns trigger
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_saldo integer;
begin
  if coalesce(new.puntos_canjeados, 0) <= 0 or nullif(btrim(new.id_cliente), '') is null then
    return new;
  end if;
  update puntos_fidelidad_cliente
     set puntos_saldo = puntos_saldo - new.puntos_canjeados,
         total_puntos_canjeados = total_puntos_canjeados + new.puntos_canjeados
   where id_cliente = new.id_cliente and id_negocio = new.id_negocio and puntos_saldo >= new.puntos_canjeados;
  if not found then
    select puntos_saldo into v_saldo from puntos_fidelidad_cliente
     where id_cliente = new.id_cliente and id_negocio = new.id_negocio;
    raise exception 'Puntos insuficientes: el cliente tiene % puntos y el pedido canjea %.',
      coalesce(v_saldo, 0), new.puntos_canjeados using errcode = 'P0001';
  end if;
  return new;
end
$$;

drop trigger if exists ventas_canje_puntos on ventas;
create trigger ventas_canje_puntos after insert on ventas
  for each row execute function korvel_private.fn_lp_canjear_puntos_venta();

-- The points of this order were a rounding of its total.
create or replace function fn_marcar_concepto_redondeo_puntos(p_id_venta text) returns void
language plpgsql set search_path = public as $$
begin
  update ventas set es_redondeo_con_puntos = true where id_venta = p_id_venta;
end
$$;

-- Charges the listed lines still unpaid; a line paid already adds nothing, so a repeat changes nothing. The
-- order is paid once every line is.
create or replace function fn_cobrar_seleccion_items(
  p_id_venta text,
  p_ids_detalle jsonb,
  p_metodo_pago text,
  p_monto_recibido numeric default 0,
  p_redondeo numeric default 0,
  p_cambio numeric default 0,
  p_id_corte text default null
) returns jsonb
language plpgsql set search_path = public as $$
declare
  v_fila ventas;
  v_monto numeric;
begin
  select * into v_fila from ventas where id_venta = p_id_venta for update;
  if not found then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  end if;
  if v_fila.estado_venta = 'cancelada' then
    raise exception 'La venta % fue cancelada; no se puede cobrar', p_id_venta using errcode = 'P0001';
  end if;
  with pagadas as (
    update detalles_venta set pagado = true
     where id_venta = p_id_venta and not pagado
       and id_detalle in (select jsonb_array_elements_text(coalesce(p_ids_detalle, '[]'::jsonb)))
    returning subtotal)
  select coalesce(sum(subtotal), 0) into v_monto from pagadas;
  if v_monto > 0 then
    update ventas
       set monto_pagado = coalesce(monto_pagado, 0) + v_monto,
           metodo_pago = p_metodo_pago,
           id_corte = coalesce(p_id_corte, id_corte),
           monto_recibido = p_monto_recibido,
           cambio = p_cambio
     where id_venta = p_id_venta;
  end if;
  if not exists (select 1 from detalles_venta where id_venta = p_id_venta and not pagado) then
    update ventas set estado_venta = 'Pagada' where id_venta = p_id_venta and estado_venta = 'pendiente_pago';
  end if;
  return (select to_jsonb(v) from ventas v where v.id_venta = p_id_venta);
end
$$;

-- Cancels an order and frees its appointment; a missing or already cancelled order is refused by name.
create or replace function fn_cancelar_pedido(p_id_venta text, p_motivo text default null) returns jsonb
language plpgsql set search_path = public as $$
declare
  v_estado text;
  v_fila ventas;
begin
  select estado_venta into v_estado from ventas where id_venta = p_id_venta for update;
  if v_estado is null then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  elsif v_estado = 'cancelada' then
    raise exception 'La venta % ya está cancelada', p_id_venta using errcode = 'P0001';
  end if;
  update ventas
     set estado_venta = 'cancelada', estado_pedido = 'cancelado', motivo_cancelacion = p_motivo
   where id_venta = p_id_venta
  returning * into v_fila;
  update citas_agenda set estado_cita = 'cancelada' where id_venta = p_id_venta;
  return to_jsonb(v_fila);
end
$$;
