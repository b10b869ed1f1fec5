-- A payroll payment in one transaction: its expense (as fn_erp_registrar_transaccion stores it), the payroll row
-- and the pending salary lowered by its base, all stored or none. Who may pay is korvel_private.paga_nominas, as
-- everywhere else. A repeat under the same payroll id answers what was stored and changes nothing; one whose
-- expense an older client already booked (no row yet) completes it.

create or replace function fn_liquidar_nomina(p_transaccion jsonb, p_nomina jsonb, p_categoria jsonb default null)
returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_negocio text := p_transaccion ->> 'id_negocio';
  v_id text := nullif(btrim(p_nomina ->> 'id_nomina'), '');
  v_dato erp_nominas;
  v_fila erp_nominas;
  v_gasto jsonb;
begin
  if not korvel_private.paga_nominas(v_negocio) then
    raise exception 'Solo un administrador o un cajero del negocio paga nóminas' using errcode = '42501';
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
    values (v_id, v_negocio, btrim(v_dato.id_empleado), coalesce(v_gasto ->> 'id_grupo', v_dato.id_grupo),
            v_gasto ->> 'id_transaccion', nullif(btrim(v_dato.id_usuario), ''), v_dato.fecha_inicio,
            v_dato.fecha_fin, coalesce(v_dato.fecha_pago, now()), coalesce(v_dato.sueldo_base, 0),
            coalesce(v_dato.propinas, 0), coalesce(v_dato.bono_puntualidad, 0),
            coalesce(v_dato.percepciones_extra, 0), coalesce(v_dato.total_percepciones, 0),
            coalesce(v_dato.deduccion_prestamos, 0), coalesce(v_dato.deducciones_extra, 0),
            coalesce(v_dato.total_deducciones, 0), coalesce(v_dato.sueldo_neto, 0),
            coalesce(v_dato.saldo_deuda_anterior, 0), coalesce(v_dato.saldo_deuda_restante, 0),
            v_dato.resumen_asistencia, v_dato.metodo_pago, v_dato.notas)
    returning * into v_fila;
    -- Once per payroll id: an older client's expense procedure may have lowered it already.
    if v_fila.sueldo_base > 0 then
      perform korvel_private.descontar_sueldo_nomina(v_negocio, v_fila.id_empleado, v_fila.sueldo_base, v_id);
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
revoke all on function fn_liquidar_nomina(jsonb, jsonb, jsonb) from public;
grant execute on function fn_liquidar_nomina(jsonb, jsonb, jsonb) to authenticated, service_role;
