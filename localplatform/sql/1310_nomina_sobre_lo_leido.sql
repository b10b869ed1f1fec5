-- A payroll names the pending salary its dialog read. Two terminals paying one employee at once: the first is
-- applied under the employee's row lock, the second read a pending salary that is no longer there and is
-- refused with a message its cashier sees, so one week is never paid twice. The pending salary never goes below
-- zero. Every deduction the payroll takes (open credit tickets and vouchers oldest first, the receivables
-- group, then the staff loan) is part of the same write, so a payroll is whole from any session that may pay
-- it, or nothing. Every amount is checked before anything is written, and a payroll, a staff-credit row and an
-- attendance row name only an employee of the business they are written in.

-- The employee of a business, locked for the write; anything else is refused.
create or replace function korvel_private.empleado_del_negocio(p_id_negocio text, p_id_empleado text)
returns empleados_negocio
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_empleado empleados_negocio;
begin
  select * into v_empleado from empleados_negocio
   where id = btrim(p_id_empleado) and id_negocio = p_id_negocio
     for update;
  if not found then
    raise exception 'El colaborador no pertenece a este negocio' using errcode = '42501';
  end if;
  return v_empleado;
end
$$;
revoke all on function korvel_private.empleado_del_negocio(text, text) from public;

-- Rows that name an employee: inserted (or moved to another employee or business by a caller) only for an
-- employee of that business. A profile's new id reaching them through its cascade is no move.
create or replace function korvel_private.fn_lp_empleado_del_negocio() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if new.id_empleado is null then
    return new;
  end if;
  if tg_op = 'UPDATE' and new.id_negocio is not distinct from old.id_negocio
     and (new.id_empleado is not distinct from old.id_empleado or current_user <> 'authenticated') then
    return new;
  end if;
  if not exists (select 1 from empleados_negocio where id = new.id_empleado and id_negocio = new.id_negocio) then
    raise exception 'El colaborador no pertenece a este negocio' using errcode = '42501';
  end if;
  return new;
end
$$;
revoke all on function korvel_private.fn_lp_empleado_del_negocio() from public;

drop trigger if exists erp_nominas_empleado_del_negocio on erp_nominas;
create trigger erp_nominas_empleado_del_negocio before insert or update of id_empleado, id_negocio on erp_nominas
  for each row execute function korvel_private.fn_lp_empleado_del_negocio();
drop trigger if exists creditos_empleados_empleado_del_negocio on creditos_empleados;
create trigger creditos_empleados_empleado_del_negocio
  before insert or update of id_empleado, id_negocio on creditos_empleados
  for each row execute function korvel_private.fn_lp_empleado_del_negocio();
drop trigger if exists asistencias_empleados_empleado_del_negocio on asistencias_empleados;
create trigger asistencias_empleados_empleado_del_negocio
  before insert or update of id_empleado, id_negocio on asistencias_empleados
  for each row execute function korvel_private.fn_lp_empleado_del_negocio();

-- Lowers the pending salary once per payroll id, never below zero; the caller has been checked.
create or replace function korvel_private.descontar_sueldo_nomina(p_id_negocio text, p_id_empleado text,
                                                                  p_monto_liquidado numeric, p_id_nomina text)
returns boolean
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_monto numeric := korvel_private.monto_valido(coalesce(p_monto_liquidado, 0), 'El sueldo liquidado');
  v_nuevo boolean;
begin
  if p_id_nomina is not null then
    insert into nomina_descuentos_aplicados (id_nomina, id_negocio, id_empleado, monto)
    values (p_id_nomina, p_id_negocio, p_id_empleado, v_monto)
    on conflict do nothing
    returning true into v_nuevo;
    if not coalesce(v_nuevo, false) then
      return false;
    end if;
  end if;
  update empleados_negocio
     set saldo_sueldo_pendiente = greatest(round(coalesce(saldo_sueldo_pendiente, 0), 2) - v_monto, 0)
   where id = p_id_empleado and id_negocio = p_id_negocio;
  return true;
end
$$;
revoke all on function korvel_private.descontar_sueldo_nomina(text, text, numeric, text) from public;

create or replace function fn_registrar_gasto_nomina(p_transaccion jsonb, p_id_nomina text, p_id_empleado text,
                                                     p_monto_liquidado numeric) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_negocio text := p_transaccion ->> 'id_negocio';
  v_resultado jsonb;
begin
  if not korvel_private.paga_nominas(v_negocio) then
    raise exception 'Solo un administrador o un cajero del negocio paga nóminas' using errcode = '42501';
  end if;
  if nullif(btrim(p_id_nomina), '') is null or nullif(btrim(p_id_empleado), '') is null then
    raise exception 'La nómina no trae su identificador' using errcode = '22023';
  end if;
  perform korvel_private.monto_valido(coalesce(p_monto_liquidado, 0), 'El sueldo liquidado');
  perform korvel_private.empleado_del_negocio(v_negocio, p_id_empleado);
  v_resultado := fn_erp_registrar_transaccion(p_transaccion, false, null);
  perform korvel_private.descontar_sueldo_nomina(v_negocio, btrim(p_id_empleado), p_monto_liquidado,
                                                 btrim(p_id_nomina));
  return v_resultado;
end
$$;
revoke all on function fn_registrar_gasto_nomina(jsonb, text, text, numeric) from public;
grant execute on function fn_registrar_gasto_nomina(jsonb, text, text, numeric) to authenticated, service_role;

-- The deductions of one stored payroll: its loan deduction goes to the open credit sales and pending vouchers
-- named in p_deudas (the employee's receivable account) oldest first, the receivables group loses what they
-- took, and the rest goes to the staff loan (up to its balance; with no staff balance, nothing when the tickets
-- took some, else the whole deduction). Each row is read and changed under its lock.
create or replace function korvel_private.descontar_deudas_nomina(p_nomina erp_nominas, p_deudas jsonb,
                                                                  p_concepto text)
returns void
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_negocio text := p_nomina.id_negocio;
  v_total numeric := round(coalesce(p_nomina.deduccion_prestamos, 0), 2);
  v_restante numeric := v_total;
  v_aplicado numeric := 0;
  v_ventas text[] := array(select jsonb_array_elements_text(case when jsonb_typeof(p_deudas -> 'ventas') = 'array'
                                                                 then p_deudas -> 'ventas' else '[]' end));
  v_vales text[] := array(select jsonb_array_elements_text(case when jsonb_typeof(p_deudas -> 'vales') = 'array'
                                                                then p_deudas -> 'vales' else '[]' end));
  v_deuda record;
  v_pago numeric;
  v_nuevo numeric;
  v_saldo_personal numeric;
  v_pago_personal numeric;
  v_id_abono text := left(coalesce(nullif(btrim(p_deudas ->> 'id_abono_personal'), ''),
                                   'nomina-abono-' || p_nomina.id_nomina), 200);
begin
  if v_total <= 0 then
    return;
  end if;
  -- The payroll's debts are settled: a client that completes an older backend's steps finds this key and plans
  -- nothing again.
  insert into abonos_credito_aplicados (id_operacion, tabla, id_fila, id_negocio)
  values (p_nomina.id_nomina, 'erp_nominas', p_nomina.id_nomina, v_negocio)
  on conflict do nothing;
  perform 1 from ventas where id_venta = any (v_ventas) and id_negocio = v_negocio order by id_venta for update;
  perform 1 from vales_clientes where id_vale = any (v_vales) and id_negocio = v_negocio order by id_vale for update;
  for v_deuda in
    select * from (
      select true as es_venta, v.id_venta as id, v.creado_en as fecha, round(coalesce(v.total, 0), 2) as total,
             round(coalesce(v.monto_pagado, 0), 2) as pagado
        from ventas v
       where v.id_venta = any (v_ventas) and v.id_negocio = v_negocio and v.metodo_pago = 'credito'
         and v.estado_venta is distinct from 'cancelada'
      union all
      select false, c.id_vale, c.fecha, round(coalesce(c.monto, 0), 2), round(coalesce(c.monto_pagado, 0), 2)
        from vales_clientes c
       where c.id_vale = any (v_vales) and c.id_negocio = v_negocio and c.estado = 'pendiente') d
     where d.total - d.pagado > 0
     order by d.fecha, d.id
  loop
    exit when v_restante <= 0;
    v_pago := least(v_deuda.total - v_deuda.pagado, v_restante);
    v_nuevo := v_deuda.pagado + v_pago;
    if v_deuda.es_venta then
      update ventas
         set monto_pagado = v_nuevo,
             estado_venta = case when v_nuevo >= v_deuda.total then 'Pagada' else 'pendiente_pago' end,
             metodo_pago = 'credito',
             monto_recibido = case when v_nuevo >= v_deuda.total then v_deuda.total else monto_recibido end,
             cambio = case when v_nuevo >= v_deuda.total then 0 else cambio end,
             redondeo = case when v_nuevo >= v_deuda.total then 0 else redondeo end
       where id_venta = v_deuda.id and id_negocio = v_negocio;
    else
      update vales_clientes
         set monto_pagado = v_nuevo,
             estado = case when v_nuevo >= v_deuda.total then 'pagado' else 'pendiente' end,
             actualizado_en = now()
       where id_vale = v_deuda.id and id_negocio = v_negocio;
    end if;
    v_aplicado := v_aplicado + v_pago;
    v_restante := v_restante - v_pago;
  end loop;
  if v_aplicado > 0 then
    update grupos_negocio
       set balance = round(coalesce(balance, 0), 2) - v_aplicado
     where id_grupo = (select g.id_grupo from grupos_negocio g
                        where g.id_negocio = v_negocio and (g.nombre ilike '%cobrar%' or g.nombre ilike '%credito%')
                        order by g.id_grupo limit 1);
  end if;
  -- The staff loan as it stands, under the employee's lock taken by the payroll.
  select round(coalesce(sum(case when tipo = 'cargo' then monto when tipo = 'abono' then -monto else 0 end), 0), 2)
    into v_saldo_personal
    from creditos_empleados where id_negocio = v_negocio and id_empleado = p_nomina.id_empleado;
  v_pago_personal := case when v_saldo_personal > 0 then least(v_restante, v_saldo_personal)
                          when v_aplicado > 0 then 0
                          else v_total end;
  if v_pago_personal > 0 then
    insert into creditos_empleados (id_credito, id_negocio, id_empleado, tipo, subtipo, monto, concepto,
                                    id_transaccion, id_grupo, id_usuario, fecha, notas)
    values (v_id_abono, v_negocio, p_nomina.id_empleado, 'abono', 'deduccion_nomina',
            v_pago_personal, coalesce(nullif(btrim(p_concepto), ''), 'Deducción de nómina'),
            p_nomina.id_transaccion, p_nomina.id_grupo, p_nomina.id_usuario, p_nomina.fecha_pago,
            'Amortización automática aplicada al liquidar nómina');
  end if;
end
$$;
revoke all on function korvel_private.descontar_deudas_nomina(erp_nominas, jsonb, text) from public;

-- A payroll payment in one transaction: its expense (as fn_erp_registrar_transaccion stores it), the payroll
-- row, the pending salary lowered by its base and, when p_deudas is given, every deduction. A repeat under the
-- same payroll id answers what was stored and changes nothing; a new one whose read of the pending salary
-- (p_saldo_leido) is no longer the employee's is refused.
drop function if exists fn_liquidar_nomina(jsonb, jsonb, jsonb);
create or replace function fn_liquidar_nomina(p_transaccion jsonb, p_nomina jsonb, p_categoria jsonb default null,
                                              p_saldo_leido numeric default null, p_deudas jsonb default null)
returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_negocio text := p_transaccion ->> 'id_negocio';
  v_id text := nullif(btrim(p_nomina ->> 'id_nomina'), '');
  v_dato erp_nominas;
  v_fila erp_nominas;
  v_empleado empleados_negocio;
  v_gasto jsonb;
  v_montos jsonb := '{}';
  v_campo record;
begin
  if not korvel_private.paga_nominas(v_negocio) then
    raise exception 'Solo un administrador o un cajero del negocio paga nóminas' using errcode = '42501';
  end if;
  if jsonb_typeof(p_nomina) is distinct from 'object' or jsonb_typeof(p_transaccion) is distinct from 'object' then
    raise exception 'La nómina no trae su identificador' using errcode = '22023';
  end if;
  -- Every amount first: a finite number of pesos, not negative; an absent one is 0.
  for v_campo in
    select * from (values ('sueldo_base', 'El sueldo base'), ('propinas', 'El monto de propinas'),
                          ('bono_puntualidad', 'El bono de puntualidad'),
                          ('percepciones_extra', 'El monto de otras percepciones'),
                          ('total_percepciones', 'El total de percepciones'),
                          ('deduccion_prestamos', 'El descuento de préstamos'),
                          ('deducciones_extra', 'El monto de otras deducciones'),
                          ('total_deducciones', 'El total de deducciones'), ('sueldo_neto', 'El sueldo neto'),
                          ('saldo_deuda_anterior', 'El saldo de deuda anterior'),
                          ('saldo_deuda_restante', 'El saldo de deuda restante')) c (clave, nombre)
  loop
    v_montos := v_montos || jsonb_build_object(v_campo.clave,
      case when jsonb_typeof(p_nomina -> v_campo.clave) is distinct from 'null' and p_nomina ? v_campo.clave
           then korvel_private.monto_json(p_nomina, v_campo.clave, v_campo.nombre) else 0 end);
  end loop;
  if korvel_private.monto_json(p_transaccion, 'monto', 'El gasto de la nómina')
     <> (v_montos ->> 'sueldo_neto')::numeric then
    raise exception 'El gasto de la nómina debe ser su sueldo neto' using errcode = '22023';
  end if;
  if (v_montos ->> 'deduccion_prestamos')::numeric > (v_montos ->> 'total_percepciones')::numeric then
    raise exception 'El descuento de préstamos rebasa las percepciones de la nómina' using errcode = '22023';
  end if;
  v_dato := jsonb_populate_record(null::erp_nominas, p_nomina);
  if v_id is null or nullif(btrim(v_dato.id_empleado), '') is null then
    raise exception 'La nómina no trae su identificador' using errcode = '22023';
  end if;
  if v_dato.id_negocio is distinct from v_negocio then
    raise exception 'Nómina de otro negocio' using errcode = '42501';
  end if;
  -- Two tries of the same payroll at once: the second waits and finds the first one's row.
  perform pg_advisory_xact_lock(hashtextextended('erp_nominas|' || v_id, 0));

  select * into v_fila from erp_nominas where id_nomina = v_id;
  if found then
    if v_fila.id_negocio is distinct from v_negocio then
      raise exception 'Nómina de otro negocio' using errcode = '42501';
    end if;
    select to_jsonb(t) into v_gasto from erp_transacciones t where t.id_transaccion = v_fila.id_transaccion;
  else
    -- Two payrolls of one employee meet here: the second reads the pending salary the first left.
    v_empleado := korvel_private.empleado_del_negocio(v_negocio, v_dato.id_empleado);
    if p_saldo_leido is null or p_saldo_leido in ('NaN'::numeric, 'Infinity'::numeric, '-Infinity'::numeric) then
      raise exception 'La nómina no dice qué sueldo pendiente leyó' using errcode = '22023';
    end if;
    -- An older client's try of this same payroll may have lowered the pending salary already: that is no other
    -- terminal's payment.
    if round(coalesce(v_empleado.saldo_sueldo_pendiente, 0), 2) <> round(p_saldo_leido, 2)
       and not exists (select 1 from nomina_descuentos_aplicados where id_nomina = v_id) then
      raise exception 'La nómina de % ya se pagó en otra terminal o su sueldo pendiente cambió; vuelve a abrirla.',
        coalesce(nullif(btrim(v_empleado.nombre_pos), ''), 'este colaborador')
        using errcode = 'P0001', hint = 'nomina_desfasada';
    end if;
    if jsonb_typeof(p_categoria) = 'object' and nullif(btrim(p_categoria ->> 'id_categoria_erp'), '') is not null then
      insert into erp_categorias (id_categoria_erp, id_negocio, nombre, tipo, icono, color)
      values (btrim(p_categoria ->> 'id_categoria_erp'), v_negocio, coalesce(p_categoria ->> 'nombre', 'Nómina'),
              'gasto', p_categoria ->> 'icono', p_categoria ->> 'color')
      on conflict do nothing;
    end if;
    v_gasto := fn_erp_registrar_transaccion(p_transaccion, false, null) -> 'transaccion';
    insert into erp_nominas (id_nomina, id_negocio, id_empleado, id_grupo, id_transaccion, id_usuario, fecha_inicio,
                             fecha_fin, fecha_pago, sueldo_base, propinas, bono_puntualidad, percepciones_extra,
                             total_percepciones, deduccion_prestamos, deducciones_extra, total_deducciones,
                             sueldo_neto, saldo_deuda_anterior, saldo_deuda_restante, resumen_asistencia, metodo_pago,
                             notas)
    values (v_id, v_negocio, v_empleado.id, coalesce(v_gasto ->> 'id_grupo', v_dato.id_grupo),
            v_gasto ->> 'id_transaccion', nullif(btrim(v_dato.id_usuario), ''), v_dato.fecha_inicio,
            v_dato.fecha_fin, coalesce(v_dato.fecha_pago, now()), (v_montos ->> 'sueldo_base')::numeric,
            (v_montos ->> 'propinas')::numeric, (v_montos ->> 'bono_puntualidad')::numeric,
            (v_montos ->> 'percepciones_extra')::numeric, (v_montos ->> 'total_percepciones')::numeric,
            (v_montos ->> 'deduccion_prestamos')::numeric, (v_montos ->> 'deducciones_extra')::numeric,
            (v_montos ->> 'total_deducciones')::numeric, (v_montos ->> 'sueldo_neto')::numeric,
            (v_montos ->> 'saldo_deuda_anterior')::numeric, (v_montos ->> 'saldo_deuda_restante')::numeric,
            v_dato.resumen_asistencia, v_dato.metodo_pago, v_dato.notas)
    returning * into v_fila;
    -- Once per payroll id: an older client's expense procedure may have lowered it already.
    if v_fila.sueldo_base > 0 then
      perform korvel_private.descontar_sueldo_nomina(v_negocio, v_fila.id_empleado, v_fila.sueldo_base, v_id);
    end if;
    if jsonb_typeof(p_deudas) = 'object' then
      perform korvel_private.descontar_deudas_nomina(v_fila, p_deudas, p_deudas ->> 'concepto');
    end if;
  end if;

  return jsonb_build_object(
    'transaccion', v_gasto,
    'nomina', to_jsonb(v_fila)
      || jsonb_build_object(
           'profiles', (select jsonb_build_object('display_name', p.display_name, 'telefono', p.telefono, 'rol', p.rol)
                          from profiles p where p.id = v_fila.id_empleado),
           'grupos_negocio', (select jsonb_build_object('nombre', g.nombre)
                                from grupos_negocio g where g.id_grupo = v_fila.id_grupo)));
end
$$;
revoke all on function fn_liquidar_nomina(jsonb, jsonb, jsonb, numeric, jsonb) from public;
grant execute on function fn_liquidar_nomina(jsonb, jsonb, jsonb, numeric, jsonb) to authenticated, service_role;
