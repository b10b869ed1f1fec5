-- The payment on account and the cut opening run as their caller, so the rules on ventas and cortes_caja (the
-- business's rows, what each staff role may change) hold for them as for a direct write.

-- A payment on account: adds p_abono to what the order has paid, under a lock on the order, so a payment that
-- came in from another terminal meanwhile is kept. A repeat of p_id_operacion answers as the first time and adds
-- nothing. Answers {id_venta, monto_pagado, estado_venta}. Runs as the caller: the row rules and the role rules
-- on ventas hold as for a direct update.
create or replace function fn_registrar_abono_venta(
  p_id_operacion text,
  p_id_venta text,
  p_abono numeric,
  p_estado_venta text,
  p_id_corte text default null,
  p_metodo_pago text default null
) returns jsonb
language plpgsql security invoker set search_path = public, korvel_private, pg_temp as $$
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
  if not found then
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
-- an open cut already gets that one (two terminals opening at once meet one row). Runs as the caller, under the
-- row rules of cortes_caja.
create or replace function fn_abrir_corte_caja(
  p_id_corte text,
  p_id_negocio text,
  p_id_usuario text,
  p_fondo_inicial numeric default 0,
  p_es_superadmin boolean default false
) returns jsonb
language plpgsql security invoker set search_path = public, korvel_private, pg_temp as $$
declare
  v_corte cortes_caja;
begin
  if nullif(btrim(p_id_corte), '') is null then
    raise exception 'El corte no tiene id' using errcode = 'P0001';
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
