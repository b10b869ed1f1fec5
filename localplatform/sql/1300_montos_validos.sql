-- One check of an amount for every procedure that takes one: a finite number of pesos, not negative, at most
-- $99,999,999.99, above zero where the call moves money, and rounded to the centavo it is stored with. PostgreSQL's
-- numeric takes 'NaN' and 'Infinity' (and 'NaN' <= 0 is false), so nothing short of this keeps them out.
-- The columns those procedures write refuse a non-finite or out-of-range value for direct writes too; every
-- numeric column of the schema refuses NaN and the infinities.

create or replace function korvel_private.monto_valido(p_monto numeric, p_que text default 'El monto',
                                                       p_mayor_a_cero boolean default false) returns numeric
language plpgsql immutable set search_path = pg_catalog, pg_temp as $$
begin
  if p_monto is null then
    raise exception '% falta', p_que using errcode = '22023', hint = 'monto_invalido';
  end if;
  if p_monto in ('NaN'::numeric, 'Infinity'::numeric, '-Infinity'::numeric) or p_monto > 99999999.99 then
    raise exception '% debe ser una cantidad de hasta $99,999,999.99', p_que
      using errcode = '22023', hint = 'monto_invalido';
  end if;
  if p_monto < 0 then
    raise exception '% no puede ser negativo', p_que using errcode = '22023', hint = 'monto_invalido';
  end if;
  if p_mayor_a_cero and round(p_monto, 2) <= 0 then
    raise exception '% debe ser mayor a cero', p_que using errcode = '22023', hint = 'monto_invalido';
  end if;
  return round(p_monto, 2);
end
$$;
revoke all on function korvel_private.monto_valido(numeric, text, boolean) from public;
grant execute on function korvel_private.monto_valido(numeric, text, boolean) to authenticated, service_role;

-- The same check of an amount inside a JSON argument ("NaN", "1e400", 400 digits or a word as text included).
create or replace function korvel_private.monto_json(p_objeto jsonb, p_clave text, p_que text,
                                                     p_mayor_a_cero boolean default false) returns numeric
language plpgsql immutable set search_path = pg_catalog, pg_temp as $$
declare
  v_valor jsonb := p_objeto -> p_clave;
  v_texto text;
begin
  if v_valor is null or jsonb_typeof(v_valor) = 'null' then
    return korvel_private.monto_valido(null, p_que, p_mayor_a_cero);
  end if;
  if jsonb_typeof(v_valor) not in ('number', 'string') then
    raise exception '% debe ser una cantidad de hasta $99,999,999.99', p_que
      using errcode = '22023', hint = 'monto_invalido';
  end if;
  v_texto := btrim(p_objeto ->> p_clave);
  -- Digits only; the length bound keeps a 400-digit text from reaching the number parser.
  if length(v_texto) > 40 or v_texto !~ '^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)([eE][+-]?[0-9]{1,3})?$' then
    raise exception '% debe ser una cantidad de hasta $99,999,999.99', p_que
      using errcode = '22023', hint = 'monto_invalido';
  end if;
  return korvel_private.monto_valido(v_texto::numeric, p_que, p_mayor_a_cero);
end
$$;
revoke all on function korvel_private.monto_json(jsonb, text, text, boolean) from public;
grant execute on function korvel_private.monto_json(jsonb, text, text, boolean) to authenticated, service_role;

-- Columns: every number of the schema is finite; the money columns the procedures write stay within the limit
-- (a balance or a difference may be negative). Added unvalidated, so an older database with a bad row still
-- starts; every new write is checked.
do $$
declare
  v_col record;
  v_nombre text;
  v_dinero constant text[] := array[
    'erp_transacciones.monto', 'grupos_negocio.balance', 'creditos_empleados.monto',
    'erp_nominas.sueldo_base', 'erp_nominas.propinas', 'erp_nominas.bono_puntualidad',
    'erp_nominas.percepciones_extra', 'erp_nominas.total_percepciones', 'erp_nominas.deduccion_prestamos',
    'erp_nominas.deducciones_extra', 'erp_nominas.total_deducciones', 'erp_nominas.sueldo_neto',
    'erp_nominas.saldo_deuda_anterior', 'erp_nominas.saldo_deuda_restante',
    'empleados_negocio.saldo_sueldo_pendiente', 'empleados_negocio.sueldo_base',
    'empleados_negocio.descuento_prestamo_semanal', 'empleados_negocio.bono_puntualidad_monto',
    'nomina_descuentos_aplicados.monto', 'ventas.total', 'ventas.subtotal', 'ventas.monto_pagado',
    'ventas.monto_recibido', 'ventas.cambio', 'ventas.redondeo', 'ventas.propina', 'ventas.descuento',
    'vales_clientes.monto', 'vales_clientes.monto_pagado', 'movimientos_caja.monto', 'cortes_caja.fondo_inicial',
    'repartidores.deuda_plataforma', 'cortes_repartidor_flotilla.monto', 'cortes_repartidor_flotilla.deuda_anterior',
    'cortes_repartidor_flotilla.deuda_nueva', 'cortes_repartidor_flotilla.credito_repartidor',
    'erp_mermas.costo_unitario', 'erp_mermas.costo_total'];
begin
  for v_col in
    select c.table_name, c.column_name
      from information_schema.columns c
      join information_schema.tables t on t.table_schema = c.table_schema and t.table_name = c.table_name
     where c.table_schema = 'public' and t.table_type = 'BASE TABLE'
       and c.data_type in ('numeric', 'double precision', 'real')
     order by 1, 2
  loop
    v_nombre := left(v_col.table_name || '_' || v_col.column_name, 52) || '_finito';
    if not exists (select 1 from pg_constraint where conname = v_nombre
                     and conrelid = format('public.%I', v_col.table_name)::regclass) then
      execute format('alter table public.%I add constraint %I check (%I not in (''NaN'', ''Infinity'', ''-Infinity'')) not valid',
                     v_col.table_name, v_nombre, v_col.column_name);
    end if;
    if v_col.table_name || '.' || v_col.column_name = any (v_dinero) then
      v_nombre := left(v_col.table_name || '_' || v_col.column_name, 52) || '_en_rango';
      if not exists (select 1 from pg_constraint where conname = v_nombre
                       and conrelid = format('public.%I', v_col.table_name)::regclass) then
        execute format('alter table public.%I add constraint %I check (%I between -99999999.99 and 99999999.99) not valid',
                       v_col.table_name, v_nombre, v_col.column_name);
      end if;
    end if;
  end loop;
end
$$;
