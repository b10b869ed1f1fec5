-- Writes that move money or state, applied once however often they arrive (a transport's resend, a replay, a
-- retry after a lost answer): each carries an id its device made before the first attempt, recorded here in the
-- write's own transaction, and a repeat gets the first answer back instead of being applied again.

create table if not exists korvel_private.operaciones_aplicadas (
  id_operacion text primary key,
  id_negocio text not null,
  tipo text not null,
  id_referencia text,
  resultado jsonb not null,
  creado_en timestamptz not null default now()
);
revoke all on korvel_private.operaciones_aplicadas from public;
create index if not exists operaciones_aplicadas_negocio_idx on korvel_private.operaciones_aplicadas (id_negocio, creado_en);

-- The answer stored for an operation of the business; null when the operation is new (or has no id).
create or replace function korvel_private.operacion_aplicada(p_id_operacion text, p_id_negocio text) returns jsonb
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  select o.resultado from korvel_private.operaciones_aplicadas o
   where o.id_operacion = nullif(btrim(p_id_operacion), '') and o.id_negocio = p_id_negocio
$$;

-- Records an applied operation with its answer; an operation without an id records nothing.
create or replace function korvel_private.registrar_operacion(p_id_operacion text, p_id_negocio text, p_tipo text,
                                                              p_id_referencia text, p_resultado jsonb) returns void
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if nullif(btrim(p_id_operacion), '') is null then
    return;
  end if;
  if not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Operación de otro negocio' using errcode = '42501';
  end if;
  insert into korvel_private.operaciones_aplicadas (id_operacion, id_negocio, tipo, id_referencia, resultado)
  values (btrim(p_id_operacion), p_id_negocio, p_tipo, p_id_referencia, p_resultado);
end
$$;

revoke execute on function korvel_private.operacion_aplicada(text, text) from public;
revoke execute on function korvel_private.registrar_operacion(text, text, text, text, jsonb) from public;
grant execute on function korvel_private.operacion_aplicada(text, text) to authenticated, service_role;
grant execute on function korvel_private.registrar_operacion(text, text, text, text, jsonb) to authenticated,
  service_role;

-- Charges an order still waiting for payment. With p_id_operacion, a repeat of that same charge (the order is
-- paid already) answers as the first one did; a charge of another operation on a paid order says so ("no está
-- en pendiente_pago"). A cancelled order and a missing one are told apart. A cut that does not exist fails on
-- ventas_id_corte_fkey (23503).
drop function if exists fn_cobrar_pedido_pos(text, text, numeric, numeric, numeric, text, text, numeric, numeric,
                                             boolean);
create or replace function fn_cobrar_pedido_pos(
  p_id_venta text,
  p_metodo_pago text,
  p_monto_recibido numeric default 0,
  p_redondeo numeric default 0,
  p_cambio numeric default 0,
  p_id_corte text default null,
  p_id_cupon text default null,
  p_descuento numeric default 0,
  p_total numeric default null,
  p_cobro_solo_comida boolean default false,
  p_id_operacion text default null
) returns jsonb
language plpgsql set search_path = public, korvel_private, pg_temp as $$
declare
  v_estado text;
  v_negocio text;
  v_fila ventas;
  v_previo jsonb;
begin
  -- A repeat running beside the first waits here on the row, then finds the order paid and the operation stored.
  update ventas
     set estado_venta = 'Pagada',
         metodo_pago = p_metodo_pago,
         monto_recibido = p_monto_recibido,
         redondeo = coalesce(p_redondeo, 0),
         cambio = p_cambio,
         id_corte = p_id_corte,
         id_cupon = coalesce(p_id_cupon, id_cupon),
         descuento = case when coalesce(p_descuento, 0) > 0 then p_descuento else descuento end,
         total = coalesce(p_total, total),
         monto_pagado = coalesce(p_total, total),
         cobro_solo_comida = coalesce(p_cobro_solo_comida, false)
   where id_venta = p_id_venta and estado_venta = 'pendiente_pago'
  returning * into v_fila;
  if found then
    perform korvel_private.registrar_operacion(p_id_operacion, v_fila.id_negocio, 'cobro', p_id_venta,
                                               to_jsonb(v_fila));
    return to_jsonb(v_fila);
  end if;

  select estado_venta, id_negocio into v_estado, v_negocio from ventas where id_venta = p_id_venta;
  if v_estado is null then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  end if;
  v_previo := korvel_private.operacion_aplicada(p_id_operacion, v_negocio);
  if v_previo is not null then
    return v_previo;
  end if;
  if v_estado = 'cancelada' then
    raise exception 'La venta % fue cancelada; no se puede cobrar', p_id_venta using errcode = 'P0001';
  end if;
  raise exception 'La venta % no está en pendiente_pago', p_id_venta using errcode = 'P0001';
end
$$;
grant execute on function fn_cobrar_pedido_pos(text, text, numeric, numeric, numeric, text, text, numeric, numeric,
                                               boolean, text) to authenticated, service_role;

-- A payment on account: adds p_abono to what the order has paid, under a lock on the order, so a payment that
-- came in from another terminal meanwhile is kept. A repeat of p_id_operacion answers as the first time and adds
-- nothing. Answers {id_venta, monto_pagado, estado_venta}.
create or replace function fn_registrar_abono_venta(
  p_id_operacion text,
  p_id_venta text,
  p_abono numeric,
  p_estado_venta text,
  p_id_corte text default null,
  p_metodo_pago text default null
) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_venta ventas;
  v_previo jsonb;
  v_nuevo numeric;
  v_resultado jsonb;
begin
  if nullif(btrim(p_id_operacion), '') is null then
    raise exception 'El abono no tiene id de operación' using errcode = 'P0001';
  end if;
  if p_abono is null or p_abono < 0 then
    raise exception 'El abono debe ser un monto positivo' using errcode = '22023';
  end if;
  select * into v_venta from ventas where id_venta = p_id_venta for update;
  if not found or not korvel_private.puede_negocio(v_venta.id_negocio) then
    raise exception 'La venta % no existe', p_id_venta using errcode = 'P0001';
  end if;
  v_previo := korvel_private.operacion_aplicada(p_id_operacion, v_venta.id_negocio);
  if v_previo is not null then
    return v_previo;
  end if;
  if v_venta.estado_venta = 'cancelada' then
    raise exception 'La venta % fue cancelada; no recibe abonos', p_id_venta using errcode = 'P0001';
  end if;
  v_nuevo := coalesce(v_venta.monto_pagado, 0) + p_abono;
  update ventas
     set monto_pagado = v_nuevo,
         estado_venta = p_estado_venta,
         id_corte = nullif(btrim(p_id_corte), ''),
         metodo_pago = p_metodo_pago,
         monto_recibido = case when p_estado_venta = 'Pagada' then v_nuevo else monto_recibido end,
         cambio = case when p_estado_venta = 'Pagada' then 0 else cambio end,
         redondeo = case when p_estado_venta = 'Pagada' then 0 else redondeo end
   where id_venta = p_id_venta;
  if p_estado_venta = 'Pagada' then
    update citas_agenda set estado_cita = 'confirmada' where id_venta = p_id_venta;
  end if;
  v_resultado := jsonb_build_object('id_venta', p_id_venta, 'monto_pagado', v_nuevo, 'estado_venta', p_estado_venta);
  perform korvel_private.registrar_operacion(p_id_operacion, v_venta.id_negocio, 'abono', p_id_venta, v_resultado);
  return v_resultado;
end
$$;
grant execute on function fn_registrar_abono_venta(text, text, numeric, text, text, text) to authenticated,
  service_role;

-- Opens a cut under the id the device made: a repeat of that id answers the stored cut, and an operator who has
-- an open cut already gets that one (two terminals opening at once meet one row).
create or replace function fn_abrir_corte_caja(
  p_id_corte text,
  p_id_negocio text,
  p_id_usuario text,
  p_fondo_inicial numeric default 0,
  p_es_superadmin boolean default false
) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_corte cortes_caja;
begin
  if nullif(btrim(p_id_corte), '') is null then
    raise exception 'El corte no tiene id' using errcode = 'P0001';
  end if;
  if not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Sin acceso al negocio' using errcode = '42501';
  end if;
  for intento in 1..2 loop
    select * into v_corte from cortes_caja where id_corte = p_id_corte;
    if found then
      if v_corte.id_negocio <> p_id_negocio then
        raise exception 'El corte % es de otro negocio', p_id_corte using errcode = '42501';
      end if;
      return to_jsonb(v_corte);
    end if;
    select * into v_corte from cortes_caja
     where id_negocio = p_id_negocio and id_usuario = p_id_usuario and estado = 'abierta'
     order by fecha_apertura desc limit 1;
    if found then
      return to_jsonb(v_corte);
    end if;
    begin
      insert into cortes_caja (id_corte, id_negocio, id_usuario, fondo_inicial, estado, es_superadmin)
      values (p_id_corte, p_id_negocio, p_id_usuario, coalesce(p_fondo_inicial, 0), 'abierta',
              coalesce(p_es_superadmin, false))
      returning * into v_corte;
      return to_jsonb(v_corte);
    exception when unique_violation then
      -- The same id or another opening of the operator committed meanwhile: read again.
      if intento = 2 then
        raise;
      end if;
    end;
  end loop;
  return null;
end
$$;
grant execute on function fn_abrir_corte_caja(text, text, text, numeric, boolean) to authenticated, service_role;
