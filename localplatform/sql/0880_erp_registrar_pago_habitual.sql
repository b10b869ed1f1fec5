-- One due date of a recurring payment booked once: the ledger entry under the id its device made when the booking
-- dialog opened, the group balances it moves and the template's advance to its next due date, in one
-- transaction. The template row is locked first and advanced only while it is still due on the date being booked,
-- so of two terminals booking one due date only the first writes; a repeat of the same id (a retry after a lost
-- answer) answers the first booking and writes nothing more. Only a caller of the business with the ledger's scope
-- may book.

-- Books `p_transaccion` (the ledger row, its id required; a split's shares must add up to its amount) for the
-- template's due date `p_vencimiento` and moves the template to `p_proxima_fecha`, recording `p_fecha_pago` and
-- the amount as its last payment. The next date and the row's local `fecha` are the device's: its calendar rules.
-- Answers {transaccion: the stored row, pago: the template as stored, nueva: whether this call booked}.
create or replace function fn_erp_registrar_pago_habitual(p_id_pago_habitual text, p_vencimiento date,
                                                          p_proxima_fecha date, p_fecha_pago timestamptz,
                                                          p_transaccion jsonb) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_id text := nullif(btrim(p_transaccion ->> 'id_transaccion'), '');
  v_pago erp_pagos_habituales;
  v_previa erp_transacciones;
  v_dato erp_transacciones;
  v_suma numeric;
  v_registro jsonb;
begin
  select * into v_pago from erp_pagos_habituales where id_pago_habitual = p_id_pago_habitual for update;
  if not found then
    raise exception 'Este pago habitual ya no existe.' using errcode = 'P0002';
  end if;
  if not korvel_private.puede_negocio(v_pago.id_negocio) or not korvel_private.es_erp(v_pago.id_negocio) then
    raise exception 'Sin acceso a los pagos habituales de este negocio' using errcode = '42501';
  end if;
  if v_id is null then
    raise exception 'El pago no trae el id de su movimiento' using errcode = '22023';
  end if;
  if (p_transaccion ->> 'id_negocio') is distinct from v_pago.id_negocio then
    raise exception 'Movimiento de otro negocio' using errcode = '42501';
  end if;

  -- A repeat waited on the template's lock for the first call and finds its entry.
  select * into v_previa from erp_transacciones where id_transaccion = v_id;
  if found then
    if v_previa.id_negocio <> v_pago.id_negocio then
      raise exception 'Movimiento de otro negocio' using errcode = '42501';
    end if;
    return jsonb_build_object('transaccion', to_jsonb(v_previa), 'pago', to_jsonb(v_pago), 'nueva', false);
  end if;
  if v_pago.proxima_fecha is distinct from p_vencimiento then
    raise exception 'Este vencimiento ya se asentó en otra terminal.' using errcode = 'P0001';
  end if;

  v_dato := jsonb_populate_record(null::erp_transacciones, p_transaccion);
  if v_dato.monto is null or v_dato.monto < 0 or v_dato.monto <> round(v_dato.monto, 2) then
    raise exception 'El monto del pago no es válido.' using errcode = '22023';
  end if;
  if p_proxima_fecha is null or p_proxima_fecha <= p_vencimiento then
    raise exception 'La siguiente fecha debe ser posterior al vencimiento.' using errcode = '22023';
  end if;
  if v_dato.tipo_asignacion = 'prorrateo' then
    select coalesce(sum((i ->> 'monto')::numeric), 0) into v_suma
      from jsonb_array_elements(case when jsonb_typeof(v_dato.distribucion_prorrateo) = 'array'
                                     then v_dato.distribucion_prorrateo else '[]'::jsonb end) i;
    if v_suma > v_dato.monto then
      raise exception 'Las partes del prorrateo suman más que el monto.' using errcode = '22023';
    end if;
  end if;

  -- The entry and its balance steps as every ledger entry is stored (0320), inside this transaction.
  v_registro := fn_erp_registrar_transaccion(p_transaccion, false, null);

  update erp_pagos_habituales
     set proxima_fecha = p_proxima_fecha,
         ultima_fecha_pago = coalesce(p_fecha_pago, now()),
         ultimo_monto_pagado = v_dato.monto,
         actualizado_en = now()
   where id_pago_habitual = p_id_pago_habitual
  returning * into v_pago;

  return jsonb_build_object('transaccion', v_registro -> 'transaccion', 'pago', to_jsonb(v_pago), 'nueva', true);
end
$$;
revoke all on function fn_erp_registrar_pago_habitual(text, date, date, timestamptz, jsonb) from public;
grant execute on function fn_erp_registrar_pago_habitual(text, date, date, timestamptz, jsonb)
  to authenticated, service_role;
